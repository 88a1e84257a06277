#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string StatProblem()
{
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return "no such file or folder";
    case ELOOP:
        return "is a loop of symbolic links";
    default:
        return std::string("cannot be read: ") + std::strerror(errno);
    }
}

// Why a name of that type is no regular file, empty for one.
std::string TypeProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISLNK(mode))
        return "is a symbolic link; name the file itself";
    if (S_ISFIFO(mode))
        return "is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    return "is not a regular file";
}

} // namespace

std::string RegularFileProblem(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return StatProblem();
    return TypeProblem(status.st_mode);
}

std::string OutputFileProblem(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : StatProblem();
    return TypeProblem(status.st_mode);
}

std::string OutputFolderProblem(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : StatProblem();
    if (S_ISDIR(status.st_mode))
        return {};
    return S_ISLNK(status.st_mode) ? "is a symbolic link; name the folder itself" : "is not a folder";
}
