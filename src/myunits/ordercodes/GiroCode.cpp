#include "GiroCode.h"

#include "Exceptions.h"
#include "Iban.h"
#include "Cents.h"
#include "TypedText.h"
#include "Utf8Text.h"

#include <string_view>

namespace {

constexpr std::size_t LongestPayload = 331;
constexpr std::size_t LongestName = 70;
constexpr std::size_t LongestRemittance = 140;
constexpr long long LargestAmountCents = 99999999999;

// The code's lines are its fields: a value cannot hold a line break or control character of
// its own, and blanks around it mean nothing.
std::string OneLine(std::string_view text)
{
    return OneLineText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
        .trimmed()
        .toStdString();
}

std::string Amount(long long cents)
{
    if (cents == 0)
        return "";
    if (cents < 0 || cents > LargestAmountCents)
        throw Exception("The amount cannot be paid by a credit transfer code.");
    return "EUR" + CentsText(cents);
}

// Bank and country in letters, then location and branch in letters or digits.
bool IsBic(std::string_view bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return false;
    for (std::size_t i = 0; i < bic.size(); ++i) {
        const char c = bic[i];
        const bool letter = c >= 'A' && c <= 'Z';
        if (!letter && (i < 6 || c < '0' || c > '9'))
            return false;
    }
    return true;
}

std::string Bic(std::string_view bic)
{
    // A BIC is written by hand as an IBAN is, in groups and any case.
    const std::string compact = CompactIban(bic);
    if (!compact.empty() && !IsBic(compact))
        throw Exception("The payee's BIC is not valid: " + compact);
    return compact;
}

std::string Iban(std::string_view iban)
{
    const std::string compact = CompactIban(iban);
    if (!IsValidIban(compact))
        throw Exception("The payee's IBAN is not valid: " + compact);
    return compact;
}

std::string PayeeName(std::string_view name)
{
    std::string line = OneLine(name);
    if (line.empty() || Utf8Length(line) > LongestName)
        throw Exception("The payee's name must have 1 to 70 characters.");
    return line;
}

} // namespace

std::string GiroCodeRemittance(const TGiroCodeValues& values)
{
    std::string text;
    for (const std::string* part :
         {&values.Reference, &values.AppName, &values.CustomerName, &values.OrderId}) {
        const std::string line = OneLine(*part);
        if (!line.empty())
            text += (text.empty() ? "" : " ") + line;
    }
    return std::string(Utf8Prefix(text, LongestRemittance, std::string::npos));
}

std::string GiroCodePayload(const TGiroCodeValues& values)
{
    // Service tag, version, character set (1: UTF-8), identification (SEPA credit transfer),
    // BIC, name, IBAN, amount, purpose and structured reference (both unused), reference.
    const std::string fixed = "BCD\n002\n1\nSCT\n" + Bic(values.Bic) + "\n" + PayeeName(values.PayeeName) +
                              "\n" + Iban(values.Iban) + "\n" + Amount(values.AmountCents) + "\n\n\n";
    if (fixed.size() > LongestPayload)
        throw Exception("The payee's name is too long for a credit transfer code.");
    return fixed + std::string(Utf8Prefix(GiroCodeRemittance(values), LongestRemittance,
                                          LongestPayload - fixed.size()));
}
