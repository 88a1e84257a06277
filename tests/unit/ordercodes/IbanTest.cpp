/*
 * Runs typed account numbers through CompactIban and then IsValidIban, so each row settles what
 * the two accept together, and tests the compacting once on its own.
 */
#include "Iban.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IbanCase {
    const char* name;
    std::string iban;
    bool valid;
};

std::ostream& operator<<(std::ostream& stream, const IbanCase& ibanCase)
{
    // GoogleTest prints a parameter through this operator, so listings and failures show the row's
    // name instead of the raw bytes of the struct.
    return stream << ibanCase.name;
}

class IbanTest : public ::testing::TestWithParam<IbanCase> {};

TEST_P(IbanTest, ChecksShapeAndCheckDigits)
{
    // Compacting first is what lets the grouped and lower-case rows pass. The hyphenated row must
    // still fail, so compacting may not strip punctuation.
    EXPECT_EQ(IsValidIban(CompactIban(GetParam().iban)), GetParam().valid) << GetParam().iban;
}

// The same accounts as the vendor file's check in VendorFileChecksTest.cmake.
INSTANTIATE_TEST_SUITE_P(
    Iban, IbanTest,
    ::testing::Values(IbanCase{"german", "DE89370400440532013000", true},
                      IbanCase{"written in groups", "DE89 3704 0044 0532 0130 00", true},
                      IbanCase{"lower case", "gb82west12345698765432", true},
                      IbanCase{"shortest country", "NO9386011117947", true},
                      IbanCase{"longest country", "LC55HEMM000100010012001200023015", true},
                      IbanCase{"check digits off by one", "DE88370400440532013000", false},
                      IbanCase{"two digits swapped", "DE89370400440532010300", false},
                      IbanCase{"digit missing", "DE8937040044053201300", false},
                      IbanCase{"too short", "DE89", false}, IbanCase{"empty", "", false},
                      IbanCase{"digits for the country", "1289370400440532013000", false},
                      IbanCase{"letters for the check digits", "DEXX370400440532013000", false},
                      IbanCase{"punctuation", "DE89-3704-0044-0532-0130-00", false},
                      IbanCase{"too long", "DE89" + std::string(31, '0'), false}));

TEST(CompactIban, DropsBlanksAndRaisesLetters)
{
    // Blanks at both ends and between the groups disappear, which leaves 22 characters.
    EXPECT_EQ(CompactIban(" gb82 West 1234 5698 7654 32 "), "GB82WEST12345698765432");
}

} // namespace
