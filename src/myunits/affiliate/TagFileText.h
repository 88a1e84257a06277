#pragma once

#include <string>

// The text of a tag file in the system's code page. Editors today save UTF-8, often with a
// byte-order mark: a file that is valid UTF-8 and holds non-ASCII bytes is taken as UTF-8 and
// converted (a character the code page cannot hold becomes "?"). Every other file is already
// code page 1252. Either way line breaks of every kind and control characters are removed.
std::string TagFileText(const std::string& bytes);
