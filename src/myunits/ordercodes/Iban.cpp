#include "Iban.h"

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
    // The country and check digits move behind the account; each letter counts as two
    // digits (A = 10 ... Z = 35), and the whole number must leave 1 when divided by 97.
    int remainder = 0;
    for (std::size_t i = 0; i < iban.size(); ++i) {
        const char c = iban[(i + 4) % iban.size()];
        if (IsDigit(c))
            remainder = (remainder * 10 + (c - '0')) % 97;
        else if (IsUpper(c))
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        else
            return false;
    }
    return remainder == 1;
}
