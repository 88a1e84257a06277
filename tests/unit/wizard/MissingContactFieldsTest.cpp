/*
 * Checks MissingContactFields against a table of contacts and MissingContactFieldsMessage against
 * its full English and German text. Each table row becomes a test of its own, named after the row.
 * The results are compared as vectors, so the order of the fields counts as much as their
 * presence.
 */
#include "MissingContactFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TContactField;

constexpr bool ByEmail = true;
constexpr bool ByPost = false;

struct TContactCase {
    const char* Name;
    TLetterContact Contact;
    std::vector<TContactField> Missing;
};

// GoogleTest finds this function by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const TContactCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TContactCase ContactCases[] = {
    {"CompleteByEmail", {"Ada", "Lovelace", "ada@example.org", "", "", ByEmail}, {}},
    {"CompleteByPost", {"Ada", "Lovelace", "", "1 Main St", "London", ByPost}, {}},
    {"CompleteByPostWithEmail", {"Ada", "Lovelace", "a@b.c", "1 Main St", "London", ByPost}, {}},
    {"NothingByEmail", {"", "", "", "", "", ByEmail}, {FirstName, LastName, Email}},
    {"NothingByPost", {"", "", "", "", "", ByPost}, {FirstName, LastName, Address, City}},
    {"OneNameIsNotEnough", {"Ada", "", "ada@example.org", "", "", ByEmail}, {LastName}},
    {"FirstNameMissing", {"", "Lovelace", "ada@example.org", "", "", ByEmail}, {FirstName}},
    {"BlanksAreEmpty", {" ", "\t", "  ", "\r\n \r\n", " ", ByPost}, {FirstName, LastName, Address, City}},
    {"EmailWithoutAt", {"Ada", "Lovelace", "ada.example.org", "", "", ByEmail}, {Email}},
    {"EmailWithoutDotAfterAt", {"Ada", "Lovelace", "ada.l@example", "", "", ByEmail}, {Email}},
    {"BrokenEmailIsNamedForPostToo", {"Ada", "Lovelace", "ada", "1 Main St", "London", ByPost}, {Email}},
    {"AddressWithoutCity", {"Ada", "Lovelace", "", "1 Main St", "", ByPost}, {City}},
    {"CityWithoutAddress", {"Ada", "Lovelace", "", "", "London", ByPost}, {Address}},
    {"AddressNeededOnlyByPost", {"Ada", "Lovelace", "ada@example.org", "", "", ByEmail}, {}},
    // A no-break space (AltGr+Space), a zero-width space, an ideographic space, two no-break
    // spaces: an empty-looking sender.
    {"InvisibleTextIsEmpty",
     {"\u00a0", "\u200b", "", "\u3000", "\u00a0\u00a0", ByPost},
     {FirstName, LastName, Address, City}},
    {"FormatCharactersAndControlsAreEmpty",
     {"\ufeff", "\u200d\u2060", "\u00ad", "\u2028\r\n\u0085", "\u001b", ByEmail},
     {FirstName, LastName, Email}},
    {"InvisibleAroundVisibleIsKept",
     {"\u00a0Ada", "Love\u200blace", "ada@example.org", "\u30001 Main St", "\u00a0London", ByPost},
     {}},
    {"NonLatinNamesAreText",
     {"\u5c71\u7530", "\u0391\u03b8\u03b7\u03bd\u03ac", "a@b.c", "", "", ByEmail},
     {}},
    {"EmailWithEmptyLastLabel", {"Ada", "Lovelace", "a@b.", "", "", ByEmail}, {Email}},
    {"EmailWithInvisibleLastLabel", {"Ada", "Lovelace", "a@b.\u200b", "", "", ByEmail}, {Email}},
    {"EmailWithoutLocalPart", {"Ada", "Lovelace", "@example.org", "", "", ByEmail}, {Email}},
    {"EmailWithBlankLocalPart", {"Ada", "Lovelace", "\u00a0@example.org", "", "", ByEmail}, {Email}},
    {"EmailWithDotBeforeAtOnly", {"Ada", "Lovelace", "ada.l@example", "", "", ByEmail}, {Email}},
    {"EmailWithSubdomains", {"Ada", "Lovelace", "ada@mail.example.co.uk", "", "", ByEmail}, {}},
};

class MissingContactFieldsTest : public ::testing::TestWithParam<TContactCase> {};

TEST_P(MissingContactFieldsTest, NamesWhatDeliveryNeedsInPageOrder)
{
    EXPECT_EQ(MissingContactFields(GetParam().Contact), GetParam().Missing);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which binds the
// Name of a new row.
INSTANTIATE_TEST_SUITE_P(Contacts, MissingContactFieldsTest, ::testing::ValuesIn(ContactCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(MissingContactFieldsMessage, NamesTheFieldsInOneMessageInEitherLanguage)
{
    // The flag selects English. Fields are named in the order given, and the German text is
    // expected in single-byte 1252, where \xf6 is an o umlaut.
    EXPECT_EQ(MissingContactFieldsMessage({FirstName, Email, City}, true),
              "We cannot answer your order without these fields. Please fill them in or correct them:\r\n"
              "First Name, E-mail, City");
    EXPECT_EQ(MissingContactFieldsMessage({LastName, Address}, false),
              "Ohne diese Angaben k\xf6nnen wir Ihre Bestellung nicht beantworten. Bitte erg\xe4nzen oder "
              "berichtigen Sie sie:\r\nNachname, Addresse");
}

} // namespace
