#pragma once

#include <string>

// Number texts as the framework writes and reads them.

std::string IntToStr(long long value);

// Accepts optional leading blanks, a sign and decimal digits within the 32-bit range;
// anything else raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);

// General format: at most 15 significant digits, no trailing zeros, no thousands
// separator, the current decimal separator; exponent notation (as in 1.5E-7 or 1E20)
// below 0.00001 or with more than 15 digits before the separator.
std::string FloatToStr(long double value);

// The decimal separator of the user's regional settings, "." until set at start-up.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
