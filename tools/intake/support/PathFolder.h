#pragma once

#include <string>

// The folder that holds what the path names: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
