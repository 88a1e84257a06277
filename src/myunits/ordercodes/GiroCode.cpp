#include "GiroCode.h"

#include "Exceptions.h"
#include "Iban.h"
#include "Cents.h"
#include "Text1252.h"
#include "TransferAlphabet.h"
#include "TypedText.h"
#include "Utf8Text.h"

#include <string_view>

namespace {

constexpr std::size_t LongestPayload = 331;
constexpr std::size_t LongestName = 70;
constexpr std::size_t LongestRemittance = 140;
constexpr long long LargestAmountCents = 99999999999;

// The code's lines are its fields: a value cannot hold a line break or control character of
// its own, and blanks around it mean nothing. The payer's bank sends the text on as the
// transfer alphabet allows.
std::string TransferLine(std::string_view text)
{
    return TransferAlphabetText(
        OneLineText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString());
}

std::string Amount(long long cents, bool english)
{
    if (cents == 0)
        return "";
    if (cents < 0 || cents > LargestAmountCents)
        throw Exception(
            english ? "The amount cannot be paid by a credit transfer code."
                    : Text1252FromUtf8("Der Betrag kann nicht mit einem Überweisungscode bezahlt werden."));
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

// The bank details come from the vendor: shown as the letter shows them, in 1252.
std::string Bic(std::string_view bic, bool english)
{
    // A BIC is written by hand as an IBAN is, in groups and any case.
    const std::string compact = CompactIban(bic);
    if (!compact.empty() && !IsBic(compact))
        throw Exception((english ? "The payee's BIC is not valid: "
                                 : Text1252FromUtf8("Die BIC des Zahlungsempfängers ist ungültig: ")) +
                        Text1252FromUtf8(compact.c_str()));
    return compact;
}

std::string Iban(std::string_view iban, bool english)
{
    const std::string compact = CompactIban(iban);
    if (!IsValidIban(compact))
        throw Exception((english ? "The payee's IBAN is not valid: "
                                 : Text1252FromUtf8("Die IBAN des Zahlungsempfängers ist ungültig: ")) +
                        Text1252FromUtf8(compact.c_str()));
    return compact;
}

std::string PayeeName(std::string_view name, bool english)
{
    std::string line = TransferLine(name);
    if (line.empty() || Utf8Length(line) > LongestName)
        throw Exception(
            english ? "The payee's name must have 1 to 70 characters."
                    : Text1252FromUtf8("Der Name des Zahlungsempfängers muss 1 bis 70 Zeichen haben."));
    return line;
}

// The remittance's start that fits; a cut leaves no blank at its end.
std::string CutRemittance(std::string_view text, std::size_t maxBytes)
{
    std::string_view cut = Utf8Prefix(text, LongestRemittance, maxBytes);
    if (cut.ends_with(' '))
        cut.remove_suffix(1);
    return std::string(cut);
}

} // namespace

std::string GiroCodeRemittance(const TGiroCodeValues& values)
{
    std::string text;
    for (const std::string* part :
         {&values.Reference, &values.AppName, &values.CustomerName, &values.OrderId}) {
        const std::string line = TransferLine(*part);
        if (!line.empty())
            text += (text.empty() ? "" : " ") + line;
    }
    return CutRemittance(text, std::string::npos);
}

std::string GiroCodePayload(const TGiroCodeValues& values, bool english)
{
    // Service tag, version, character set (1: UTF-8), identification (SEPA credit transfer),
    // BIC, name, IBAN, amount, purpose and structured reference (both unused), reference. In
    // the transfer alphabet a character takes at most two bytes: the fixed fields stay far
    // below the payload's limit.
    const std::string fixed = "BCD\n002\n1\nSCT\n" + Bic(values.Bic, english) + "\n" +
                              PayeeName(values.PayeeName, english) + "\n" + Iban(values.Iban, english) +
                              "\n" + Amount(values.AmountCents, english) + "\n\n\n";
    return fixed + CutRemittance(GiroCodeRemittance(values), LongestPayload - fixed.size());
}
