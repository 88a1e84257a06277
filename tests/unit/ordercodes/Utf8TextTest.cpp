// The UTF-8 pieces that the order codes, the intake's names, records and sheets share.
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Text, AWellFormedCharacterIsMeasuredAndAnythingElseIsNone)
{
    // Size is the byte length of the first character only, so an e acute followed by x gives 2.
    // Zero means that no well-formed character starts the text.
    struct TCase {
        std::string Text;
        std::size_t Size;
    };
    const TCase cases[] = {
        {"a", 1},
        {"\xc3\xa9x", 2},
        {"\xe2\x82\xac", 3},
        {"\xf0\x9f\x98\x80", 4},
        // Stray, overlong, surrogate, past U+10FFFF, cut.
        {"\x80", 0},
        {"\xc0\xaf", 0},
        {"\xe0\x80\xaf", 0},
        {"\xed\xa0\x80", 0},
        {"\xf4\x90\x80\x80", 0},
        {"\xe2\x82", 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WellFormedUtf8Size(c.Text), c.Size) << c.Text;
}

TEST(Utf8Text, OnlyU0080ToU009FCountAsC1Controls)
{
    EXPECT_TRUE(StartsWithC1Control("\xc2\x80"));
    EXPECT_TRUE(StartsWithC1Control("\xc2\x85 NEL"));
    EXPECT_TRUE(StartsWithC1Control("\xc2\x9f"));
    // U+00A0 shares the lead byte C2 with the controls but lies just past their range. The checks
    // after it cover a lead byte alone, a bare 0x85 that is not UTF-8, and a control that is not
    // at the start.
    EXPECT_FALSE(StartsWithC1Control("\xc2\xa0"));
    EXPECT_FALSE(StartsWithC1Control("\xc2"));
    EXPECT_FALSE(StartsWithC1Control("\x85"));
    EXPECT_FALSE(StartsWithC1Control("a\xc2\x85"));
}

} // namespace
