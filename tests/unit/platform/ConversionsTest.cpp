/*
 * Checks the conversions between numbers and text: a table of values and a few direct calls go
 * through FloatToStr, and StrToInt and IntToStr are called on literals. FloatToStr takes its
 * decimal separator from state outside its arguments, so both float tests set it with a
 * TDecimalSeparatorScope before their first call. Refused input is judged by the message of the
 * exception as well as by the throw.
 */
#include "Conversions.h"
#include "DecimalSeparatorScope.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FloatCase {
    long double value;
    const char* text;
    // GoogleTest finds this by the argument's type and names a failing case by its expected text;
    // without it the struct would be printed as raw bytes.
    friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }
};

class FloatToStrTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTest, WritesGeneralFormatWithFifteenDigits)
{
    TDecimalSeparatorScope point('.');
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
}

// The neighbours show where the notation changes: 0.00001 is written out but 0.000001 becomes
// 1E-6, and the fifteen digits of 123456789012345 are written out but 1e15 becomes 1E15. The float
// nearest 0.1 differs from it from the ninth decimal on, which fifteen digits still show.
INSTANTIATE_TEST_SUITE_P(Values, FloatToStrTest,
                         ::testing::Values(FloatCase{0, "0"}, FloatCase{1, "1"}, FloatCase{-2.5L, "-2.5"},
                                           FloatCase{14.95 + 8.95, "23.9"}, FloatCase{1005, "1005"},
                                           FloatCase{0.00001L, "0.00001"}, FloatCase{0.0001L, "0.0001"},
                                           FloatCase{0.000001L, "1E-6"}, FloatCase{1.5e-7L, "1.5E-7"},
                                           FloatCase{static_cast<float>(0.000001), "9.99999997475243E-7"},
                                           FloatCase{static_cast<float>(0.1), "0.100000001490116"},
                                           FloatCase{123456789012345.0L, "123456789012345"},
                                           FloatCase{1e15L, "1E15"}, FloatCase{-1.25e20L, "-1.25E20"},
                                           FloatCase{1.0L / 3, "0.333333333333333"}));

TEST(FloatToStrSeparator, UsesTheCurrentDecimalSeparator)
{
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(FloatToStr(24.9L), "24,9");
    EXPECT_EQ(FloatToStr(1.5e-7L), "1,5E-7");
    EXPECT_EQ(FloatToStr(100), "100");
}

TEST(StrToInt, ReadsThe32BitRange)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -7"), -7);
    EXPECT_EQ(StrToInt("+2147483647"), 2147483647);
    // The literal 2147483648 does not fit an int, so the lowest value is reached by a subtraction.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
}

TEST(StrToInt, RejectsWhatIsNotAnInteger)
{
    // The range is tried one past either end. Blanks before a number are accepted above, but one
    // after it is not.
    for (const char* text :
         {"", " ", "-", "1.5", "12a", "2147483648", "-2147483649", "99999999999999999999", "7 "}) {
        try {
            StrToInt(text);
            // Records the failure and lets the loop go on to the other texts.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, WritesDecimalDigits)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-15), "-15");
    EXPECT_EQ(IntToStr(100), "100");
}

} // namespace
