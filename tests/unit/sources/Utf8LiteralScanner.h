#pragma once

#include <string>
#include <vector>

// Finds the C++ string and character literals that hold a byte outside ASCII and are not
// the argument of a call that decodes them as UTF-8 (the 1252 conversion, or Qt's fromUtf8).
// Such a literal reaches a 1252 text as UTF-8 bytes and shows as two wrong characters.
// Comments are not literals; the result is the line number of each literal found.
std::vector<int> StrayUtf8Literals(const std::string& source);
