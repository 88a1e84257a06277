/*
 * Brings account numbers into compact form, checks them and groups them for print. IsValidIban
 * expects the result of CompactIban, as a blank or small letter makes it fail.
 */
#include "Iban.h"

#include "AsciiCharacters.h"
#include "Mod97.h"

namespace {

constexpr std::size_t ShortestIban = 15;
constexpr std::size_t LongestIban = 34;

} // namespace

std::string CompactIban(std::string_view iban)
{
    std::string compact;
    for (const char c : iban) {
        if (c == ' ')
            continue;
        compact += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return compact;
}

bool IsValidIban(std::string_view iban)
{
    if (iban.size() < ShortestIban || iban.size() > LongestIban)
        return false;
    if (!IsAsciiUpper(iban[0]) || !IsAsciiUpper(iban[1]) || !IsAsciiDigit(iban[2]) || !IsAsciiDigit(iban[3]))
        return false;
    // This also rejects any character after the fourth that is neither digit nor capital letter.
    return HoldsMod97CheckDigits(iban);
}

std::string InGroupsOfFour(std::string_view compact)
{
    std::string grouped;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        // "RF401001" gives "RF40 1001", without a blank at the end.
        if (i > 0 && i % 4 == 0)
            grouped += ' ';
        grouped += compact[i];
    }
    return grouped;
}
