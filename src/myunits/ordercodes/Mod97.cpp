/*
 * Takes the remainder while reading the text, so the whole number is never built.
 */
#include "Mod97.h"

#include <string>

std::optional<int> Mod97Remainder(std::string_view text)
{
    // Reduced at every step, the value never exceeds 96 * 100 + 35 before the division.
    int remainder = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            remainder = (remainder * 10 + (c - '0')) % 97;
        else if (c >= 'A' && c <= 'Z')
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        else
            return std::nullopt;
    }
    return remainder;
}

bool HoldsMod97CheckDigits(std::string_view text)
{
    if (text.size() < 4)
        return false;
    const std::string moved = std::string(text.substr(4)) + std::string(text.substr(0, 4));
    // An empty result never equals 1, so unreadable text fails.
    return Mod97Remainder(moved) == 1;
}
