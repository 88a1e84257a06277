/*
 * Walks an absolute path down from the root, one directory descriptor at a time, and keeps the
 * last descriptor for writing and removing files. Open checks each level on the descriptor it has
 * just opened, not by path, so the directory that was checked is the one the next step starts
 * from. WriteNewFile fills a file under a random hidden name and renames it once complete. The
 * object owns its descriptor: a move hands it on, the destructor closes it.
 */
#include "CheckedDirectory.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateDirectoryMode = S_IRWXU;
constexpr mode_t PrivateFileMode = S_IRUSR | S_IWUSR;
// O_NOFOLLOW refuses a link only in the last component of a name, which is enough because
// OpenLevel passes a single level at a time. O_CLOEXEC keeps the descriptor out of programs
// started later.
constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool OwnedByRootOrUs(const struct stat& status)
{
    return status.st_uid == 0 || status.st_uid == ::geteuid();
}

bool OthersMayWrite(const struct stat& status)
{
    // The group counts as others: mode 0775 leaves 0020 here and gives true, 0755 leaves 0.
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A level on the way: no one but root and the user can rename or replace what lies below it.
bool IsTrustedLevel(int descriptor)
{
    struct stat status {};
    // The sticky bit makes up for open write bits: a root-owned level with mode 1777 passes, one
    // with 0777 does not.
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && OwnedByRootOrUs(status) &&
           (!OthersMayWrite(status) || (status.st_mode & S_ISVTX) != 0);
}

bool IsPrivateLevel(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           !OthersMayWrite(status);
}

int OpenLevel(int parent, const std::string& name, TCheckedDirectory::TMissingLevels missing)
{
    int descriptor = ::openat(parent, name.c_str(), DirectoryFlags);
    if (descriptor < 0 && errno == ENOENT && missing == TCheckedDirectory::TMissingLevels::Create &&
        ::mkdirat(parent, name.c_str(), PrivateDirectoryMode) == 0)
        descriptor = ::openat(parent, name.c_str(), DirectoryFlags);
    return descriptor;
}

std::string RandomSuffix()
{
    std::random_device random;
    // Two values of eight hexadecimal digits each and the closing zero make 17.
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    return suffix;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of zero ends the loop as a failure, since retrying without progress might never
        // end.
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

std::optional<TCheckedDirectory> TCheckedDirectory::Open(const std::string& path, TMissingLevels missing)
{
    if (path.empty() || path[0] != '/')
        return std::nullopt;
    int current = ::open("/", DirectoryFlags);
    if (current < 0)
        return std::nullopt;
    // Owns the descriptor from here on, so each early return below closes it.
    TCheckedDirectory directory(current, path);
    if (!IsTrustedLevel(current))
        return std::nullopt;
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

void TCheckedDirectory::WriteNewFile(const std::string& name, const std::string& bytes) const
{
    const std::string failure = "Cannot create file " + DirectoryPath + "/" + name;
    std::string newName;
    int file = -1;
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        newName = "." + name + "." + RandomSuffix();
        file = ::openat(Descriptor, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        PrivateFileMode);
        // Only a name already taken is worth another try; other errors would come back with a new
        // suffix too.
        if (file < 0 && errno != EEXIST)
            break;
    }
    if (file < 0)
        throw Exception(failure);
    const bool written = WriteAll(file, bytes);
    const bool closed = ::close(file) == 0;
    // The file is closed even after a failed write, and renamed only if both steps succeeded. The
    // rename puts the whole content under the final name in one step, so no reader of that name
    // meets a half-written file.
    if (!written || !closed || ::renameat(Descriptor, newName.c_str(), Descriptor, name.c_str()) != 0) {
        ::unlinkat(Descriptor, newName.c_str(), 0);
        throw Exception(failure);
    }
}

void TCheckedDirectory::RemoveFile(const std::string& name) const
{
    ::unlinkat(Descriptor, name.c_str(), 0);
}
