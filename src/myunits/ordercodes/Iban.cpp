#include "Iban.h"

#include "Mod97.h"

namespace {

constexpr std::size_t ShortestIban = 15;
constexpr std::size_t LongestIban = 34;

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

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
    if (!IsUpper(iban[0]) || !IsUpper(iban[1]) || !IsDigit(iban[2]) || !IsDigit(iban[3]))
        return false;
    return HoldsMod97CheckDigits(iban);
}

std::string InGroupsOfFour(std::string_view compact)
{
    std::string grouped;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped += ' ';
        grouped += compact[i];
    }
    return grouped;
}
