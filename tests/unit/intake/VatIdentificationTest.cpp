// A business customer's VAT ID as the vendor copies it from the comments: which texts are one
// and of which country, and what in a customer's comments looks like one.

#include "VatIdentification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TReadCase {
    const char* Typed;
    // The country read; empty when the text is none, with a word the reason must hold.
    const char* Country;
    const char* Reason;
};

} // namespace

TEST(VatIdentification, ReadsEachStatesShapeAndChecksGermanAndAustrianDigits)
{
    const TReadCase cases[] = {
        {"ATU12345675", "AT", ""},
        {"atu 1234 5675", "AT", ""},
        {"DE 123 456 788", "DE", ""},
        {"DE136695984", "DE", ""},
        // Greece is EL in a VAT ID, GR as a country.
        {"EL123456789", "GR", ""},
        {"GR123456789", "", "EL"},
        {"FR40303265045", "FR", ""},
        {"NL123456789B01", "NL", ""},
        {"ESX1234567R", "ES", ""},
        {"IE1234567WA", "IE", ""},
        {"SE123456789001", "SE", ""},
        {"PL5261040828", "PL", ""},
        // A digit mistyped breaks the check digit, where it is known.
        {"ATU12345678", "", "check digit"},
        {"DE123456789", "", "check digit"},
        {"ATU1234567", "", "ATU and 8 digits"},
        {"AT12345675", "", "ATU and 8 digits"},
        {"DE12345678A", "", "DE and 9 digits"},
        {"NL123456789A01", "", "NL, 9 digits, B and 2 digits"},
        {"SE123456789002", "", "ending in 01"},
        // Not an EU state: Switzerland, the United Kingdom.
        {"CHE123456789", "", "no EU state's prefix"},
        {"GB123456789", "", "no EU state's prefix"},
        {"", "", "no EU state's prefix"},
    };
    for (const TReadCase& each : cases) {
        SCOPED_TRACE(each.Typed);
        const TVatIdReading reading = ReadVatId(CompactVatId(each.Typed));
        if (*each.Country != '\0') {
            ASSERT_TRUE(reading.Country) << reading.Problem;
            EXPECT_EQ(reading.Country->Text(), each.Country);
            EXPECT_EQ(reading.Problem, "");
        } else {
            EXPECT_FALSE(reading.Country);
            EXPECT_NE(reading.Problem.find(each.Reason), std::string::npos) << reading.Problem;
        }
    }
}

TEST(VatIdentification, ANumberOfAnotherStateIsNotTheCustomersCountrys)
{
    const TCountryCode austria = *TCountryCode::FromText("AT");
    EXPECT_EQ(VatIdCountryProblem("ATU12345675", austria), "");
    EXPECT_EQ(VatIdCountryProblem("DE123456788", austria),
              "the VAT ID DE123456788 is one of DE, the customer's country AT");
    EXPECT_EQ(VatIdCountryProblem("EL123456789", *TCountryCode::FromText("GR")), "");
}

TEST(VatIdentification, FindsANumberInFreeTextButNotInOtherDigits)
{
    const std::pair<const char*, bool> cases[] = {
        {"Bitte Rechnung mit UID ATU12345678", true},
        {"UID: ATU 1234 5678.", true},
        {"USt-IdNr. DE 123 456 789, danke", true},
        {"NIP PL5261040828", true},
        {"(EL123456789)", true},
        {"Tel 0123 4567890", false},
        {"3 Lizenzen, bitte schnell", false},
        {"Kundennummer AT-12345678", false},
        {"XATU12345678", false},
        {"ATU123456789012345", false},
    };
    for (const auto& [text, mentions] : cases)
        EXPECT_EQ(MentionsVatId(text), mentions) << text;
}
