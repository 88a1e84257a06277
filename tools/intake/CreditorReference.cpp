/*
 * Checks the shape first and then the check digits, keeping only the remainder modulo 97, since
 * the whole number would fit no integer type.
 */
#include "CreditorReference.h"

namespace {

constexpr std::size_t ShortestReference = 5;
constexpr std::size_t LongestReference = 25;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace

bool IsValidCreditorReference(std::string_view reference)
{
    if (reference.size() < ShortestReference || reference.size() > LongestReference)
        return false;
    if (!reference.starts_with("RF") || !IsDigit(reference[2]) || !IsDigit(reference[3]))
        return false;
    int remainder = 0;
    // For "RF741" the order is 1, R, F, 7, 4 and the remainders are 1, 30, 8, 87, 1, so it is
    // valid.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const char c = reference[(i + 4) % reference.size()];
        if (IsDigit(c))
            remainder = (remainder * 10 + (c - '0')) % 97;
        else if (IsUpper(c))
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        else
            return false;
    }
    return remainder == 1;
}
