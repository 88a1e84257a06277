// The data file of the EU's standard VAT rates, and the table the build makes of it.

#include "EuVatRates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

struct TRatesFile {
    std::string Header;
    std::map<std::string, double> Rates;
    int RowCount = 0;
};

TRatesFile ReadRatesFile()
{
    std::ifstream file(BELMOTH_EU_VAT_RATES_FILE);
    TRatesFile rates;
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with("#")) {
            rates.Header += line + "\n";
            continue;
        }
        std::istringstream fields(line);
        std::string code;
        double rate = 0;
        fields >> code >> rate;
        rates.Rates[code] = rate;
        ++rates.RowCount;
    }
    return rates;
}

TEST(EuVatRates, TheFileHoldsExactlyTheMemberStatesWithPlausibleRates)
{
    const TRatesFile file = ReadRatesFile();
    // The 27 members since 1 February 2020, by ISO 3166-1 code (Greece is GR, not its VAT
    // prefix EL).
    const std::set<std::string> members = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES",
                                           "FI", "FR", "GR", "HR", "HU", "IE", "IT", "LT", "LU",
                                           "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
    std::set<std::string> codes;
    for (const auto& [code, rate] : file.Rates) {
        codes.insert(code);
        // The VAT Directive's floor for a standard rate (Art. 97) and the highest any state has.
        EXPECT_GE(rate, 15) << code;
        EXPECT_LE(rate, 27) << code;
    }
    EXPECT_EQ(codes, members);
    EXPECT_EQ(file.RowCount, 27) << "a state given twice";
    EXPECT_EQ(file.Rates.at("DE"), 19);
    EXPECT_EQ(file.Rates.at("AT"), 20);
    EXPECT_NE(file.Header.find("Source: European Commission"), std::string::npos);
    EXPECT_NE(file.Header.find("As in force on "), std::string::npos);
}

TEST(EuVatRates, TheBuildsTableIsTheFiles)
{
    const TRatesFile file = ReadRatesFile();
    std::map<std::string, double> table;
    for (const TEuVatRate& rate : EuStandardVatRates())
        table[std::string(rate.Code)] = rate.Rate.HundredthsOfPercent / 100.0;
    EXPECT_EQ(table, file.Rates);
    EXPECT_EQ(EuStandardVatRates().size(), 27U);
    EXPECT_EQ(EuStandardVatRate(*TCountryCode::FromText("FI"))->HundredthsOfPercent, 2550);
    EXPECT_FALSE(EuStandardVatRate(*TCountryCode::FromText("CH")));
    EXPECT_FALSE(EuStandardVatRate(*TCountryCode::FromText("GB")));
}

} // namespace
