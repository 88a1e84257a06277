#pragma once

#include <string>

// The encrypted form of a document: "enc10" followed by the ciphertext text of the plain
// form, made and opened by the process-wide cipher object.

// True exactly when the text begins with the marker.
bool IsEncryptedDocument(const std::string& Text);

// Raises the cipher's key error for a key that is empty or longer than 56 bytes.
std::string EncryptDocument(const std::string& PlainText, const std::string& Key);

// The plain text up to its first zero byte; empty when the ciphertext, taken after the
// marker without surrounding blanks and control characters, does not decrypt.
std::string DecryptDocument(const std::string& EncryptedText, const std::string& Key);
