#pragma once

#include <string>
#include <string_view>

// Writes the bytes to a new file beside the path and renames it into place, so that a failed
// write leaves no half file behind and an earlier file as it was. The new file gets the mode
// less the umask: by default the usual permissions of a new file. Returns 0, or the errno of
// the step that failed.
int ReplaceFile(const std::string& path, const std::string& bytes, unsigned mode = 0666);

// Removes from the folder the new files that ReplaceFile calls, killed before their rename,
// left for names ending so (".eml"): the user's own regular files of that naming alone, no
// link followed. Only for a folder no other process replaces files in at the time.
void RemoveLeftReplacements(const std::string& folder, std::string_view nameEnding);

// Whether the error ReplaceFile returned says the disk is full or the user's quota used up.
bool IsDiskFullError(int error);
