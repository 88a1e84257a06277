#include "ReplaceFile.h"

#include "RandomSuffix.h"
#include "WriteAllBytes.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        newPath = folder + "." + name + "." + RandomSuffix();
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

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}
