/*
 * Fills a 64-bit number from getrandom(), going on after partial reads until all eight bytes are
 * set.
 */
#include "SecureRandom.h"

#include "Exceptions.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

std::uint64_t SecureRandomNumber()
{
    std::uint64_t number = 0;
    auto* const bytes = reinterpret_cast<unsigned char*>(&number);
    std::size_t filled = 0;
    while (filled < sizeof number) {
        const ssize_t got = getrandom(bytes + filled, sizeof number - filled, 0);
        // A signal interrupted the call before any byte came, so it is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw Exception("No random number could be read.");
        filled += static_cast<std::size_t>(got);
    }
    return number;
}
