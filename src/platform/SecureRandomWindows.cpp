/*
 * Draws all eight bytes of the number with one call to the system's preferred generator.
 */
#include "SecureRandom.h"

#include "Exceptions.h"

#include <windows.h>

#include <bcrypt.h>

std::uint64_t SecureRandomNumber()
{
    std::uint64_t number = 0;
    // A null algorithm handle needs the BCRYPT_USE_SYSTEM_PREFERRED_RNG flag.
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&number), sizeof number,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw Exception("No random number could be read.");
    return number;
}
