/*
 * Checks the price and vendor texts by calling the wizard's methods directly, without showing a
 * page. The expected prices stand in one table, written with a decimal point and converted for
 * each separator under test. The currency is passed as an argument, so a German wizard is asked
 * for dollar prices too.
 */
#include "TestWizard.h"

#include "DecimalSeparatorScope.h"
#include "ProductSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TPriceCase {
    int Licences;
    bool Cd;
    const char* Euro;
    const char* Dollar;
};

// The first licence costs 15 Euro or $14.95, each further one 10 Euro or $9.95, and the CD adds
// 8.95 once per order: 100 licences with CD make 15 + 99 * 10 + 8.95 = 1013.95 Euro. Trailing
// zeros are dropped, as in "$23.9(US)".
const TPriceCase PriceTable[] = {
    {0, false, "0 Euro", "$0(US)"},         {0, true, "8.95 Euro", "$8.95(US)"},
    {1, false, "15 Euro", "$14.95(US)"},    {1, true, "23.95 Euro", "$23.9(US)"},
    {2, false, "25 Euro", "$24.9(US)"},     {3, true, "43.95 Euro", "$43.8(US)"},
    {100, false, "1005 Euro", "$1000(US)"}, {100, true, "1013.95 Euro", "$1008.95(US)"},
};

std::string WithSeparator(std::string text, char separator)
{
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

TEST(CalculatePricing, FollowsThePriceTableWithEitherSeparator)
{
    TTestWizard wizard(false, "/nonexistent");
    for (const char separator : {'.', ','}) {
        const TDecimalSeparatorScope scope(separator);
        for (const TPriceCase& c : PriceTable) {
            SCOPED_TRACE(std::to_string(c.Licences) + (c.Cd ? " with CD" : "") + " separator " + separator);
            EXPECT_EQ(wizard.CalculatePricing(c.Licences, pcEuro, c.Cd), WithSeparator(c.Euro, separator));
            EXPECT_EQ(wizard.CalculatePricing(c.Licences, pcDollar, c.Cd),
                      WithSeparator(c.Dollar, separator));
        }
    }
}

TEST(VendorDetails, AreTheProductsInBothLanguages)
{
    TTestWizard wizard(false, "/nonexistent");
    EXPECT_EQ(wizard.GetPayeeName(true), wizard.GetPayeeName(false));
    EXPECT_EQ(wizard.GetPayeeName(false), ProductSettings::PayeeName);
    EXPECT_EQ(wizard.GetDiscountText(true), "Purchase more than one license at the same time to receive a "
                                            "discount of 33% for each subsequent license!");
    EXPECT_EQ(wizard.GetDiscountText(false),
              "Bestellen Sie mehr als eine Lizenz auf einmal um einen Rabatt von "
              "33% auf die zus\xe4tzlichen Lizenzen zu erhalten!");

    const std::string german = wizard.GetBankDetails();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(german.rfind("Kontoinhaber: ", 0), 0u);
    EXPECT_NE(german.find("\r\nVerwendungszweck: Belmoth und Ihr vollst\xe4ndiger Name"), std::string::npos);
    EXPECT_NE(german.back(), '\n');
    // GetBankDetails takes no language argument but follows IsEnglish at the time of the call, so
    // one wizard can give both versions.
    wizard.IsEnglish = true;
    const std::string english = wizard.GetBankDetails();
    EXPECT_NE(english.find("\r\nSWIFT Code: "), std::string::npos);
    EXPECT_NE(english.find("\r\nAdditional info about your transfer: Belmoth and your full name"),
              std::string::npos);

    const std::string address = wizard.GetPostalAddress(true);
    // Four breaks make five lines, with the country as the last and no break after it.
    EXPECT_EQ(std::count(address.begin(), address.end(), '\n'), 4);
    EXPECT_EQ(address.substr(address.rfind('\n') + 1), ProductSettings::CountryEnglish);
    // The offset is taken from the English address, so the lines above the country must be equally
    // long in both languages.
    EXPECT_EQ(wizard.GetPostalAddress(false).substr(address.rfind('\n') + 1), ProductSettings::CountryGerman);
}

} // namespace
