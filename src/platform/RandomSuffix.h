#pragma once

#include <string>

// Sixteen random hexadecimal digits, for names no one can guess or has taken.
std::string RandomSuffix();
