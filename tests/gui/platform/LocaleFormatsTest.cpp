#include "SystemQueries.h"
#include "LocaleScope.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct LocaleCase {
    const char* locale;
    // Today's date as the letter shows it, as a QDate format with Latin digits.
    const char* dateFormat;
    char decimalSeparator;
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.locale;
}

class LocaleFormats : public ::testing::TestWithParam<LocaleCase> {};

// The letter's date has the full year and Latin digits; the locale's order and separators
// where code page 1252 holds them, else ISO order. Numbers have "," or ".".
TEST_P(LocaleFormats, ShortDateAndDecimalSeparatorFollowTheLocale)
{
    const TLocaleScope scope{QLocale(GetParam().locale)};
    EXPECT_EQ(ShortDateText(), QDate::currentDate().toString(GetParam().dateFormat).toStdString());
    EXPECT_EQ(LocaleDecimalSeparator(), GetParam().decimalSeparator);
}

// The German edition's letter is German whatever the system's locale, the C locale included.
TEST_P(LocaleFormats, GermanDateIsTheSameInEveryLocale)
{
    const TLocaleScope scope{QLocale(GetParam().locale)};
    EXPECT_EQ(GermanShortDateText(), QDate::currentDate().toString("dd.MM.yyyy").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormats,
    ::testing::Values(LocaleCase{"de_DE", "dd.MM.yyyy", ','}, LocaleCase{"en_US", "M/d/yyyy", '.'},
                      LocaleCase{"en_GB", "dd/MM/yyyy", '.'}, LocaleCase{"ko_KR", "yyyy. M. d.", '.'},
                      LocaleCase{"ar_EG", "yyyy-MM-dd", '.'}, LocaleCase{"fa_IR", "yyyy/M/d", '.'},
                      LocaleCase{"bn_BD", "d/M/yyyy", '.'}, LocaleCase{"C", "d MMM yyyy", '.'}),
    [](const auto& tested) { return std::string(tested.param.locale); });

} // namespace
