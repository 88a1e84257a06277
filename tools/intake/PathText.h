#pragma once

#include <string>
#include <string_view>

// A file's path as the tool shows it (the source column, messages): the path's bytes where
// they are UTF-8, and every other byte as the Latin-1 character of that value, as scanners
// writing to old shares name their files, so that the output stays UTF-8 and the name
// readable.
std::string ReadablePath(std::string_view path);
