/*
 * Calls write until the whole string has gone out: a short count moves the start forward, an
 * interrupted call is repeated, and a zero count ends as EIO.
 */
#include "WriteAllBytes.h"

#include <cerrno>

#include <unistd.h>

int WriteAllBytes(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return EIO;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}
