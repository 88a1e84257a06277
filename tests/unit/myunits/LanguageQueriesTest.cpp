/*
 * Checks that the language code follows the build's product setting, 0 for English and 2000
 * otherwise, under both C locales it sets.
 */
#include "LanguageQueries.h"
#include "ProductSettings.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(LanguageQueries, FollowTheProductNotTheUserLocale)
{
    std::setlocale(LC_ALL, "C");
    const int expected = ProductSettings::IsEnglish ? 0 : 2000;
    EXPECT_EQ(GetLanguageCode(), expected);
    EXPECT_EQ(GetStoredLanguageCode(), 0);
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(GetLanguageCode(), expected);
}

} // namespace
