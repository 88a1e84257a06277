// The country the customer typed in the wizard's free-text field, read as an ISO code.

#include "CountryTextFolding.h"
#include "CustomerCountry.h"
#include "FoldedCountryNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TVendorTaxSettings Vendor(bool missingCountryIsVendorCountry)
{
    return {.Country = *TCountryCode::FromText("AT"),
            .MissingCountryIsVendorCountry = missingCountryIsVendorCountry};
}

std::string Read(std::string_view field, bool missingCountryIsVendorCountry = false)
{
    const TCustomerCountry country = CustomerCountry(field, Vendor(missingCountryIsVendorCountry));
    switch (country.Reading) {
    case ECountryReading::Found:
        return std::string(country.Code->Text());
    case ECountryReading::Missing:
        return "missing";
    case ECountryReading::Unknown:
        return "unknown";
    case ECountryReading::Ambiguous:
        return "ambiguous";
    }
    return "?";
}

struct TSpelling {
    const char* Field;
    const char* Expected;
};

TEST(CustomerCountry, NamesInTheirOwnAndOtherLanguagesAbbreviationsAndVehicleCodes)
{
    const TSpelling spellings[] = {
        // Names in the country's own language, and in German and English.
        {"Österreich", "AT"},
        {"Polska", "PL"},
        {"Türkiye", "TR"},
        {"Deutschland", "DE"},
        {"Schweiz", "CH"},
        {"Suisse", "CH"},
        {"Svizzera", "CH"},
        {"España", "ES"},
        {"Magyarország", "HU"},
        {"Česko", "CZ"},
        {"Tschechien", "CZ"},
        {"Российская Федерация", "RU"},
        {"Mexico", "MX"},
        {"México", "MX"},
        {"Samoa", "WS"},
        {"AO", "AO"},
        {"Ελλάδα", "GR"},
        {"Niederlande", "NL"},
        {"Nederland", "NL"},
        {"United Kingdom", "GB"},
        {"Vereinigtes Königreich", "GB"},
        {"Vereinigte Staaten", "US"},
        {"United States", "US"},
        {"Großbritannien", "GB"},
        // Case, accents, dots and blanks at the ends do not count.
        {"ÖSTERREICH", "AT"},
        {"osterreich", "AT"},
        {"Turkiye", "TR"},
        {"  deutschland. ", "DE"},
        {"GROSSBRITANNIEN", "GB"},
        {"Bosnia   and Herzegovina", "BA"},
        // Codes, abbreviations, vehicle codes.
        {"USA", "US"},
        {"U.S.A.", "US"},
        {"US", "US"},
        {"D", "DE"},
        {"d", "DE"},
        {"A", "AT"},
        {"CH", "CH"},
        {"DE", "DE"},
        {"AUT", "AT"},
        {"GB", "GB"},
        {"UK", "GB"},
        {"U.K.", "GB"},
        {"FL", "LI"},
        {"SLO", "SI"},
        {"Holland", "NL"},
        {"England", "GB"},
        {"Oesterreich", "AT"},
        // Nothing is guessed: what no country is called, and what several are.
        {"Austira", "unknown"},
        {"Europe", "unknown"},
        {"Czechoslovakia", "unknown"},
        {"Deutschland, Bayern", "unknown"},
        {"12345", "unknown"},
        {"ET", "ET"},
        {"Congo", "CG"},
        {"Republica de Zambia", "ambiguous"},
        // No country at all.
        {"", "missing"},
        {"   ", "missing"},
        {".", "missing"},
    };
    for (const auto& [field, expected] : spellings)
        EXPECT_EQ(Read(field), expected) << '"' << field << '"';
}

TEST(CustomerCountry, AnOrderWithoutCountryIsTheVendorsOnlyWhenTheVendorFileSaysSo)
{
    EXPECT_EQ(Read("", true), "AT");
    EXPECT_EQ(Read(" ", true), "AT");
    EXPECT_EQ(Read("", false), "missing");
    // A country that is written but unknown stays unknown either way.
    EXPECT_EQ(Read("Atlantis", true), "unknown");
}

TEST(CustomerCountry, TextThatIsNoUtf8NamesNoCountry)
{
    EXPECT_EQ(Read("\xd6sterreich"), "unknown");
    EXPECT_EQ(Read(std::string_view("D\0E", 3)), "unknown");
}

// A name as the table holds it is what a customer typing it gets: every folded name folds to
// itself, and the table is sorted, once a name, as the search needs.
TEST(CustomerCountry, EveryNameOfTheTableIsFoundAsWritten)
{
    const auto names = FoldedCountryNames();
    ASSERT_GT(names.size(), 10000U);
    std::string_view previous;
    for (const TFoldedCountryName& name : names) {
        EXPECT_EQ(FoldedCountryText(name.Folded), name.Folded);
        EXPECT_LT(previous, name.Folded);
        previous = name.Folded;
    }
}

} // namespace
