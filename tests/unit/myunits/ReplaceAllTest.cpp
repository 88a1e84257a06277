/*
 * Checks a literal, case-sensitive replacement that runs once from left to right.
 */
#include "tabstractidata.h"

#include <gtest/gtest.h>

namespace {

struct ReplaceCase {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
};

TEST(ReplaceAll, ReplacesEveryOccurrenceOnce)
{
    // In "aaa" the first two letters become "b" and the search goes on behind them, giving "ba";
    // an empty pattern leaves the text alone.
    const ReplaceCase cases[] = {
        {"a<X>b<X>", "<X>", "-", "a-b-"},
        {"a<x>b<X>", "<X>", "-", "a<x>b-"},
        {"<IDATA>", "<IDATA>", "<IDATA><IDATA>", "<IDATA><IDATA>"},
        {"aaa", "aa", "b", "ba"},
        {"unchanged", "", "x", "unchanged"},
        {"", "x", "y", ""},
        {"x&y", "&", "%26", "x%26y"},
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.expected) << c.text;
}

} // namespace
