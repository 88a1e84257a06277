#pragma once

#include <string>

// Lower case as keys and names use it: only A to Z change.
std::string LowerAscii(std::string text);
