#pragma once

#include <filesystem>
#include <string>

// Paths travel through the program as std::string in the file system's own form: its bytes on
// Linux, UTF-8 with "/" separators on Windows, whose file names are UTF-16. These are the only
// crossings between that form and the file system's calls.

// The path as the file system's calls take it.
std::filesystem::path NativePath(const std::string& path);

// A path the file system gave, in the program's form.
std::string PathBytes(const std::filesystem::path& path);

// The absolute form of an existing file's path: links resolved on Linux, every level in its long
// name on Windows; empty when it cannot be determined.
std::string CanonicalPath(const std::string& path);

// Whether the path names a location from the root of a file system ("/..." or "C:/...").
bool IsAbsolutePath(const std::string& path);
