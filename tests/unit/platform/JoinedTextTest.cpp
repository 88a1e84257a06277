#include "JoinedText.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinedText, EveryPartKeepsItsPlaceEmptyOnesIncluded)
{
    EXPECT_EQ(Joined({}, ";"), "");
    EXPECT_EQ(Joined({"a"}, ";"), "a");
    EXPECT_EQ(Joined({"a", "b", "c"}, "; "), "a; b; c");
    // An address line left empty stays a line of its own.
    EXPECT_EQ(Joined({"", "b", ""}, "\n"), "\nb\n");
}

} // namespace
