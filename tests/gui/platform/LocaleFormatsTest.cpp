#include "SystemQueries.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(LocaleFormats, ShortDateAndDecimalSeparatorFollowTheLocale)
{
    const QDate today = QDate::currentDate();
    {
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(ShortDateText(), today.toString("dd.MM.yy").toStdString());
        EXPECT_EQ(LocaleDecimalSeparator(), ',');
    }
    {
        LocaleScope american(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(ShortDateText(), today.toString("M/d/yy").toStdString());
        EXPECT_EQ(LocaleDecimalSeparator(), '.');
    }
}

} // namespace
