#pragma once

#include <string>

class TiXmlElement;

// Appends the element as the documents are laid out: four spaces of indentation per level,
// values unescaped in double quotes (single quotes when a value holds a double quote),
// " />" for an element without children, lines ending in a line feed, none at the end.
void PrintToString(const TiXmlElement& Element, std::string& Output, int Depth);
