#pragma once

#include <string_view>

// An ISO 11649 structured creditor reference in its compact form: "RF", two check digits and
// 1 to 21 letters and digits, upper case, no blanks. True when the shape holds and the check
// digits are right (the first four characters moved to the end, letters counted as A = 10
// ... Z = 35, the number leaves 1 when divided by 97).
bool IsValidCreditorReference(std::string_view reference);
