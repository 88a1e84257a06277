/*
 * Derives the user's cache and temporary folders from the environment, with fallbacks, and makes
 * or removes folders. An environment value counts only when it is an absolute path, so a relative
 * one cannot tie the result to the current folder. The cache base falls back on the home folder,
 * which in turn falls back on the password database.
 */
#include "UserFolders.h"

#include "FileSystemPath.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

// $HOME, or the account's home from the password database when it is unset: never "/".
std::string HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && IsAbsolutePath(home))
        return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() may give -1 for no fixed limit; then 16384 bytes are used.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // An account without an entry is no error: the call returns 0 and leaves found null.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || !IsAbsolutePath(found->pw_dir))
        return {};
    const std::string home = found->pw_dir;
    return home == "/" ? std::string() : home;
}

} // namespace

std::string UserCacheBase()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && IsAbsolutePath(cache))
        return cache;
    if (const std::string home = HomeDirectory(); !home.empty())
        return home + "/.cache";
    return {};
}

std::string TemporaryBase()
{
    const char* temporary = std::getenv("TMPDIR");
    return temporary != nullptr && IsAbsolutePath(temporary) ? temporary : "/tmp";
}

std::string MakePrivateTemporaryDirectory(const std::string& prefix)
{
    // mkdtemp() replaces the six X in place and creates the folder with mode 0700, so the pattern
    // then holds the real name.
    std::string pattern = TemporaryBase() + "/" + prefix + "XXXXXX";
    return ::mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

void RemoveEmptyDirectory(const std::string& path)
{
    ::rmdir(path.c_str());
}
