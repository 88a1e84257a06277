#pragma once

#include <string>

// Writes every byte to the open file, carrying on after interruptions; returns 0, or the errno
// of the write that failed.
int WriteAllBytes(int descriptor, const std::string& bytes);
