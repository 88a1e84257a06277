#include "CreditorReference.h"

#include "Exceptions.h"
#include "Iban.h"
#include "Mod97.h"
#include "SecureRandom.h"

namespace {

constexpr std::string_view Prefix = "RF";
constexpr std::size_t LongestBody = 21;

} // namespace

std::string CreditorReference(std::uint64_t number)
{
    const std::string body = std::to_string(number);
    // The check digits make the body followed by "RF" and the digits leave 1 when divided by 97.
    const int checkDigits = 98 - *Mod97Remainder(body + std::string(Prefix) + "00");
    return std::string(Prefix) + (checkDigits < 10 ? "0" : "") + std::to_string(checkDigits) + body;
}

std::string NewCreditorReference()
{
    try {
        return CreditorReference(SecureRandomNumber());
    } catch (const Exception&) {
        throw Exception("No random number for the payment reference could be read.");
    }
}

bool IsValidCreditorReference(std::string_view reference)
{
    const std::size_t head = Prefix.size() + 2;
    if (reference.size() <= head || reference.size() > head + LongestBody || !reference.starts_with(Prefix))
        return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return isDigit(reference[2]) && isDigit(reference[3]) && HoldsMod97CheckDigits(reference);
}

std::string CanonicalReference(std::string_view reference)
{
    // A creditor reference's electronic form is an IBAN's: blanks removed, letters upper case.
    return CompactIban(reference);
}
