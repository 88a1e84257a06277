#pragma once

#include <string>

// Whether an address is one the program hands to the browser: it begins with "http://" or
// "https://", in any letter case. Anything else (a file, another scheme, a program's option)
// is never opened.
bool IsWebAddress(const std::string& address);
