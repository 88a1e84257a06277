#pragma once

#include <string>
#include <vector>

// Plain 1252 text as rich text that shows it unchanged: "\", "{" and "}" escaped, bytes
// above 127 written as \'hh, tabs as \tab; other control characters cannot be shown.
std::string RtfText(const std::string& text);

// Lines of a memo as rich text, with a line break between them.
std::string RtfLines(const std::vector<std::string>& lines);
