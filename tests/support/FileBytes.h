#pragma once

#include <fstream>
#include <iterator>
#include <string>

// A file's bytes as they are; empty for a file that cannot be read.
inline std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
