#include "LineFile.h"

#include "FileDescriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string LoadRegularFileBytes(const std::string& fileName, std::size_t maxBytes)
{
    // A device is not even opened; without O_NONBLOCK, opening a FIFO would wait for a writer
    // that never comes.
    struct stat named {};
    if (::stat(fileName.c_str(), &named) != 0)
        throw Exception("Cannot open file " + fileName);
    if (!S_ISREG(named.st_mode))
        throw EFileRefused(fileName, EFileRefused::TReason::NotRegular);
    const TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        throw Exception("Cannot open file " + fileName);
    if (!S_ISREG(status.st_mode))
        throw EFileRefused(fileName, EFileRefused::TReason::NotRegular);
    if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    // Room for one byte more than fstat saw tells a file that grew since from one that fits.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxBytes)
                break;
            bytes.resize(maxBytes + 1);
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Exception("Cannot open file " + fileName);
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    if (length > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    bytes.resize(length);
    return bytes;
}
