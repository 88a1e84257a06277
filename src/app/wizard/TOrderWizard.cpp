/*
 * Builds the product's texts and prices for the order wizard from the constants in
 * ProductSettings. The strings are meant for code page 1252, so literals with umlauts pass through
 * Text1252FromUtf8 first. CalculatePricing only formats what PriceCents returns, which keeps the
 * displayed and the calculated amounts together.
 */
#include "TOrderWizard.h"

#include "Conversions.h"
#include "ProductPrice.h"
#include "ProductSettings.h"
#include "Text1252.h"

namespace {

std::string S(std::string_view text)
{
    return std::string(text);
}

// What a further licence saves against the first, in whole per cent, rounded down so that the
// wizard never promises more than the prices give.
constexpr long long DiscountPercent(long long first, long long further)
{
    // Multiplying before dividing keeps the precision: 3000 and 2000 cents give 100000 / 3000 =
    // 33. The first price must not be zero.
    return (first - further) * 100 / first;
}

} // namespace

// No help file ships with the product, so the help topic has nothing to show.
void TOrderWizard::ShowHelp(QObject*)
{
}

std::string TOrderWizard::GetPayeeName(bool)
{
    return S(ProductSettings::PayeeName);
}

std::string TOrderWizard::GetDiscountText(bool english)
{
    using namespace ProductSettings;
    // The English sentence takes its percentage from the dollar prices and the German one from the
    // euro prices, so the two can differ.
    if (english)
        return "Purchase more than one license at the same time to receive a discount of " +
               IntToStr(DiscountPercent(FirstLicenceDollarCents, FurtherLicenceDollarCents)) +
               "% for each subsequent license!";
    return "Bestellen Sie mehr als eine Lizenz auf einmal um einen Rabatt von " +
           IntToStr(DiscountPercent(FirstLicenceEuroCents, FurtherLicenceEuroCents)) +
           Text1252FromUtf8("% auf die zusätzlichen Lizenzen zu erhalten!");
}

std::string TOrderWizard::GetBankDetails()
{
    using namespace ProductSettings;
    const std::string crLf = "\r\n";
    // The language follows the product's IsEnglish setting, as there is no parameter for it. Only
    // the English text has a SWIFT line.
    if (IsEnglish)
        return "Account Holder: " + S(AccountHolder) + crLf + "Account Number: " + S(AccountNumber) + crLf +
               "Bank Number: " + S(BankCode) + crLf + "Bank Name: " + S(BankNameEnglish) + crLf +
               "SWIFT Code: " + S(SwiftCode) + crLf + "Additional info about your transfer: " + S(AppName) +
               " and your full name";
    return "Kontoinhaber: " + S(AccountHolder) + crLf + "Kontonummer: " + S(AccountNumber) + crLf +
           "Bankleitzahl: " + S(BankCode) + crLf + "Bank: " + S(BankNameGerman) + crLf +
           "Verwendungszweck: " + S(AppName) + Text1252FromUtf8(" und Ihr vollständiger Name");
}

std::string TOrderWizard::GetPostalAddress(bool english)
{
    using namespace ProductSettings;
    const std::string crLf = "\r\n";
    // Only the country line depends on the language.
    return S(CompanyName) + crLf + S(PayeeName) + crLf + S(Street) + crLf + S(PostalCodeAndTown) + crLf +
           S(english ? CountryEnglish : CountryGerman);
}

long long TOrderWizard::PriceCents(int licences, TPriceCurrency currency, bool withCD)
{
    // Every currency other than pcEuro is priced in dollars. CalculatePricing chooses its currency
    // sign by the same test, so change both together.
    return ProductPriceCents(licences, currency == pcEuro ? PriceCurrency::Euro : PriceCurrency::Dollar,
                             withCD);
}

std::string TOrderWizard::CalculatePricing(int licences, TPriceCurrency currency, bool withCD)
{
    // Dividing as long double keeps the cents: 2995 becomes 29.95, where an integer division would
    // give 29.
    const std::string number =
        FloatToStr(static_cast<long double>(PriceCents(licences, currency, withCD)) / 100);
    return currency == pcEuro ? number + " Euro" : "$" + number + "(US)";
}
