#pragma once

#include <string>

// The folders of the user's account where the program may write, in the file system's form.

// The base of the user's cache: $XDG_CACHE_HOME, else ~/.cache, on Linux; the local
// application data folder on Windows (never the roaming profile, never Program Files). Empty
// when the account has none.
std::string UserCacheBase();

// The base of temporary folders: $TMPDIR, else /tmp, on Linux; the user's temporary folder on
// Windows.
std::string TemporaryBase();

// A new folder below TemporaryBase() that only the user may use, named prefix and a random
// part; empty when none can be made.
std::string MakePrivateTemporaryDirectory(const std::string& prefix);

// Removes the folder if it is empty.
void RemoveEmptyDirectory(const std::string& path);
