#pragma once

#include <string>

// Writes the bytes to a new file beside the path and renames it into place, so that a failed
// write leaves no half file behind and an earlier file as it was. The new file gets the usual
// permissions of a new file (0666 less the umask). Returns 0, or the errno of the step that failed.
int ReplaceFile(const std::string& path, const std::string& bytes);
