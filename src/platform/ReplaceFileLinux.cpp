#include "ReplaceFile.h"

#include "RandomSuffix.h"
#include "WriteAllBytes.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// RandomSuffix's sixteen hexadecimal digits.
constexpr std::size_t SuffixSize = 16;

// The name of a new file beside the path's name.
std::string NewName(const std::string& name)
{
    return "." + name + "." + RandomSuffix();
}

// Whether the folder's entry is such a new name for a name ending so.
bool IsNewName(std::string_view entry, std::string_view nameEnding)
{
    if (entry.size() < 2 + nameEnding.size() + SuffixSize || !entry.starts_with('.'))
        return false;
    const std::string_view suffix = entry.substr(entry.size() - SuffixSize);
    const std::string_view name = entry.substr(1, entry.size() - SuffixSize - 2);
    return entry[entry.size() - SuffixSize - 1] == '.' && name.ends_with(nameEnding) &&
           suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The new file, written out to the disk: a full disk shows here rather than after the rename.
// A file this call created is removed again when writing it fails.
int WriteNewFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (file < 0)
        return errno;
    int error = WriteAllBytes(file, bytes);
    if (error == 0 && ::fsync(file) != 0 && errno != EINVAL)
        error = errno;
    if (::close(file) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

} // namespace

int ReplaceFile(const std::string& path, const std::string& bytes, unsigned mode)
{
    const std::size_t separator = path.find_last_of('/');
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    int error = EEXIST;
    std::string newPath;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        newPath = folder + NewName(name);
        error = WriteNewFile(newPath, bytes, static_cast<mode_t>(mode));
    }
    if (error != 0)
        return error;
    if (::rename(newPath.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(newPath.c_str());
    }
    return error;
}

void RemoveLeftReplacements(const std::string& folder, std::string_view nameEnding)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR* entries = ::fdopendir(descriptor);
    if (entries == nullptr) {
        ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (IsNewName(entry->d_name, nameEnding) &&
            ::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(entries);
}

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}
