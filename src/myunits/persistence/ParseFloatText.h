#pragma once

#include <string>

// Reads a float text with "." or "," as separator, whatever the user's settings, and an
// optional exponent after "E" or "e". At most MaxFractionDigits characters after the
// separator count. Never raises: anything that is not a number in the float range gives 0.
float ParseFloatText(const std::string& Text, int MaxFractionDigits);
