/*
 * Checks payment references made of RF, two check digits and a body of at most 21 characters. A
 * number becomes a reference with its decimal digits as the body, new references are drawn and
 * tested for validity and repeats, and printing only adds blanks. The validity check takes the
 * compact form in capitals, so typed text goes through CompactIban first.
 */
#include "CreditorReference.h"

#include "Iban.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace {

TEST(CreditorReference, KnownReferencesAreTold)
{
    const std::pair<const char*, bool> cases[] = {
        {"RF18539007547034", true},
        {"RF45G72UUR", true},
        {"RF6518K5", true},
        {"RF97C2H5OH", true},
        {"RF040", true},
        {"RF19539007547034", false},    // a wrong check digit
        {"RF18539007547043", false},    // two digits swapped
        {"RF18", false},                // no body
        {"RF1853900754703A", false},    // the body changed
        {"rf18539007547034", false},    // compact means capitals
        {"RF18 5390 0754 7034", false}, // grouped for people, not compact
        {"DE18539007547034", false},
        {"RFAB539007547034", false},
        // Leading zeros keep the check digits right but make the body longer than 21.
        {"RF18"
         "0000000000000000"
         "0539007547034",
         false},
        {"RF18"
         "000000000"
         "539007547034",
         true}, // 21 characters after the check digits
    };
    for (const auto& [reference, valid] : cases)
        EXPECT_EQ(IsValidCreditorReference(reference), valid) << reference;
    EXPECT_TRUE(IsValidCreditorReference(CompactIban("rf18 5390 0754 7034")));
}

TEST(CreditorReference, NumbersGiveTheirDecimalBodyWithCheckDigits)
{
    // The check digits are 98 minus the remainder by 97 of the body followed by RF00, with R as 27
    // and F as 15. For 0 that is 271500, remainder 94, so 04; for 1 it is 1271500, remainder 24,
    // so 74.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {539007547034, "RF18539007547034"},
        {0, "RF040"},
        {1, "RF741"},
        {std::numeric_limits<std::uint64_t>::max(), "RF3318446744073709551615"},
    };
    for (const auto& [number, reference] : cases)
        EXPECT_EQ(CreditorReference(number), reference) << number;
    // Check digits below ten keep their leading zero.
    std::uint64_t number = 1;
    // The search starts at 1 because 0, with its RF04, would end it at once.
    while (CreditorReference(number).substr(2, 1) != "0")
        ++number;
    EXPECT_TRUE(IsValidCreditorReference(CreditorReference(number))) << CreditorReference(number);
}

TEST(CreditorReference, EveryNewOneIsValidAndDiffers)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string reference = NewCreditorReference();
        EXPECT_TRUE(IsValidCreditorReference(reference)) << reference;
        EXPECT_TRUE(seen.insert(reference).second) << "came twice: " << reference;
    }
}

TEST(CreditorReference, IsPrintedInGroupsOfFour)
{
    // Groups count from the left, so the last may be short, and no blank follows it.
    EXPECT_EQ(InGroupsOfFour("RF18539007547034"), "RF18 5390 0754 7034");
    EXPECT_EQ(InGroupsOfFour("RF3318446744073709551615"), "RF33 1844 6744 0737 0955 1615");
    EXPECT_EQ(InGroupsOfFour("RF741"), "RF74 1");
    EXPECT_EQ(InGroupsOfFour(""), "");
}

} // namespace
