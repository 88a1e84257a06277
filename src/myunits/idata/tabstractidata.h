#pragma once

#include <string>

// Desktop queries shared by the whole program. Directories end in the path separator,
// so callers append a file name directly.

std::string GetProgramDirectory();
std::string GetInstallPath();

// The user-scope store that stands in for HKEY_CURRENT_USER.
enum class TRegistryRoot { CurrentUser };
std::string ReadRegistryString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName);

int GetColorDepth();

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement);

// The directory part of a file name, by the rule of the class library: up to the last
// separator, which is kept only where it marks a root ("/", "//").
std::string ExtractFileDir(const std::string& fileName);

// Steps of GetProgramDirectory after the executable's name is known: its long form, the
// registered install path when the name cannot be resolved, then its directory part.
std::string GetProgramDirectoryOf(const std::string& moduleName);
