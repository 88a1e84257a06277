#pragma once

#include <string>

// Writes the bytes to a new file beside the path and renames it into place, so that a failed
// write leaves no half file behind and an earlier file as it was. The new file gets the mode
// less the umask: by default the usual permissions of a new file. Returns 0, or the errno of
// the step that failed.
int ReplaceFile(const std::string& path, const std::string& bytes, unsigned mode = 0666);

// Whether the error ReplaceFile returned says the disk is full or the user's quota used up.
bool IsDiskFullError(int error);
