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
};

class MissingContactFieldsTest : public ::testing::TestWithParam<TContactCase> {};

TEST_P(MissingContactFieldsTest, NamesWhatDeliveryNeedsInPageOrder)
{
    EXPECT_EQ(MissingContactFields(GetParam().Contact), GetParam().Missing);
}

INSTANTIATE_TEST_SUITE_P(Contacts, MissingContactFieldsTest, ::testing::ValuesIn(ContactCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(MissingContactFieldsMessage, NamesTheFieldsInOneMessageInEitherLanguage)
{
    EXPECT_EQ(MissingContactFieldsMessage({FirstName, Email, City}, true),
              "We cannot answer your order without these fields. Please fill them in or correct them:\r\n"
              "First Name, E-mail, City");
    EXPECT_EQ(MissingContactFieldsMessage({LastName, Address}, false),
              "Ohne diese Angaben k\xf6nnen wir Ihre Bestellung nicht beantworten. Bitte erg\xe4nzen oder "
              "berichtigen Sie sie:\r\nNachname, Addresse");
}

} // namespace
