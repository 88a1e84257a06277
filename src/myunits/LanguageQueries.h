#pragma once

// The product's language as the process-wide language codes: 2000 means German,
// anything else English.
constexpr int GermanLanguageCode = 2000;

int GetLanguageCode();
int GetStoredLanguageCode();
