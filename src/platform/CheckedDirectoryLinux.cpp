/*
 * Opens a directory by stepping from descriptor to descriptor, then creates and removes files
 * relative to the last one. The loop in Open splits the path, lets OpenLevel open or make one
 * level and checks the result before going deeper; the last level must also pass the stricter
 * IsPrivateLevel. WriteUniqueFile writes directly under the name it returns, which RemoveFile
 * accepts later.
 */
#include "CheckedDirectory.h"

#include "Exceptions.h"
#include "RandomSuffix.h"
#include "WriteAllBytes.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateDirectoryMode = S_IRWXU;
constexpr mode_t PrivateFileMode = S_IRUSR | S_IWUSR;
constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool OwnedByRootOrUs(const struct stat& status)
{
    return status.st_uid == 0 || status.st_uid == ::geteuid();
}

bool OthersMayWrite(const struct stat& status)
{
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A level on the way: no one but root and the user can rename or replace what lies below it.
bool IsTrustedLevel(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && OwnedByRootOrUs(status) &&
           (!OthersMayWrite(status) || (status.st_mode & S_ISVTX) != 0);
}

// Stricter than IsTrustedLevel: ownership by root does not count unless the user is root, and the
// sticky bit excuses nothing, so a directory with mode 1777 fails as the last level.
bool IsPrivateLevel(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           !OthersMayWrite(status);
}

int OpenLevel(int parent, const std::string& name, TCheckedDirectory::TMissingLevels missing)
{
    int descriptor = ::openat(parent, name.c_str(), DirectoryFlags);
    // Only a missing level is created; a link or a plain file in its place stays an error. mkdirat
    // returns no descriptor, so the new level is opened with the same flags as an existing one.
    if (descriptor < 0 && errno == ENOENT && missing == TCheckedDirectory::TMissingLevels::Create &&
        ::mkdirat(parent, name.c_str(), PrivateDirectoryMode) == 0)
        descriptor = ::openat(parent, name.c_str(), DirectoryFlags);
    return descriptor;
}

} // namespace

std::optional<TCheckedDirectory> TCheckedDirectory::Open(const std::string& path, TMissingLevels missing)
{
    if (path.empty() || path[0] != '/')
        return std::nullopt;
    int current = ::open("/", DirectoryFlags);
    if (current < 0)
        return std::nullopt;
    TCheckedDirectory directory(current, path);
    if (!IsTrustedLevel(current))
        return std::nullopt;
    // For "/a/b" the levels are "", "a" and "b", with start going 0, 1, 3, 4; the empty one is
    // skipped, as are those from doubled or trailing slashes.
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string level =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? path.size() : end + 1;
        if (level.empty() || level == ".")
            continue;
        if (level == "..")
            return std::nullopt;
        const int next = OpenLevel(directory.Descriptor, level, missing);
        if (next < 0)
            return std::nullopt;
        ::close(directory.Descriptor);
        // Stored before the check, so that the destructor closes the new level if it fails.
        directory.Descriptor = next;
        if (!IsTrustedLevel(next))
            return std::nullopt;
    }
    if (!IsPrivateLevel(directory.Descriptor))
        return std::nullopt;
    return directory;
}

TCheckedDirectory::TCheckedDirectory(int descriptor, std::string path)
    : Descriptor(descriptor), DirectoryPath(std::move(path))
{
}

TCheckedDirectory::TCheckedDirectory(TCheckedDirectory&& other) noexcept
    : Descriptor(std::exchange(other.Descriptor, -1)), DirectoryPath(std::move(other.DirectoryPath))
{
}

TCheckedDirectory::~TCheckedDirectory()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
}

std::string TCheckedDirectory::WriteUniqueFile(const std::string& prefix, const std::string& suffix,
                                               const std::string& bytes) const
{
    std::string name;
    int file = -1;
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        name = prefix + RandomSuffix() + suffix;
        // O_EXCL makes the call fail with EEXIST on a name in use, so an existing file is never
        // overwritten; the loop then draws another suffix, up to 100 times.
        file = ::openat(Descriptor, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        PrivateFileMode);
        if (file < 0 && errno != EEXIST)
            break;
    }
    if (file < 0)
        throw Exception("Cannot create file " + DirectoryPath + "/" + name);
    const bool written = WriteAllBytes(file, bytes) == 0;
    // close stands first so that it runs even after a failed write; the other way round, the short
    // circuit would leak the descriptor.
    if (::close(file) != 0 || !written) {
        ::unlinkat(Descriptor, name.c_str(), 0);
        throw Exception("Cannot create file " + DirectoryPath + "/" + name);
    }
    return name;
}

// The result is ignored, so a file that is already gone is no error.
void TCheckedDirectory::RemoveFile(const std::string& name) const
{
    ::unlinkat(Descriptor, name.c_str(), 0);
}
