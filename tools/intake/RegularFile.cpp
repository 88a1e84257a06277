#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string RegularFileProblem(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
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
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return "is a folder, not a file";
    if (S_ISFIFO(status.st_mode))
        return "is a named pipe (FIFO), not a file";
    if (S_ISSOCK(status.st_mode))
        return "is a socket, not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "is a device, not a file";
    return "is not a regular file";
}
