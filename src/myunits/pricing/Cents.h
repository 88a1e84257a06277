#pragma once

#include <optional>
#include <string>
#include <string_view>

// Amounts in cents, as the order code and the bank's statement write them: digits, and
// optionally a point with decimals ("35", "35.5", "35.00"). Decimals past the cents must be
// zeros; a sign, blanks or a comma make the text no amount.
std::optional<long long> ParseCents(std::string_view text);

// "35.00"
std::string CentsText(long long cents);
