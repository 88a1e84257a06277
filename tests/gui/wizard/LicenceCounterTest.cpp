#include "TestWizard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

enum class Leave { Tab, Enter, StepUp, StepDown };

struct LicenceCase {
    const char* typed;
    Leave how;
    int read;
    const char* shown;
};

void PrintTo(const LicenceCase& c, std::ostream* out)
{
    const char* const ways[] = {"Tab", "Enter", "step up", "step down"};
    *out << '"' << c.typed << "\" and " << ways[static_cast<int>(c.how)];
}

// The customer types a count on the licence page of a postal order and leaves the field;
// what the order then reads and what the field shows.
class LicenceCounter : public ::testing::TestWithParam<LicenceCase> {
protected:
    LicenceCounter()
    {
        Form().show();
        QApplication::setActiveWindow(&Form());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        Form().RadioButton2->click();
        Form().Button1->click();
        Form().Button1->click();
        EXPECT_EQ(Wizard().CurrentPage, 11);
    }

    TOrderForm& Form() { return m_fixture.Form(); }
    TTestWizard& Wizard() { return m_fixture.Wizard(); }

    TWizardFixture m_fixture{false};
};

TEST_P(LicenceCounter, ReadsWhatWasTypedAndCorrectsItOnlyOnLeaving)
{
    const LicenceCase& c = GetParam();
    TCSpinEdit* counter = Form().CSpinEdit1;
    counter->setValue(5);
    counter->setFocus();
    QTest::keyClick(counter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(counter, Qt::Key_Delete);
    QTest::keyClicks(counter, c.typed);
    const int keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down};
    QTest::keyClick(counter, Qt::Key(keys[static_cast<int>(c.how)]));

    EXPECT_EQ(Wizard().CurrentPage, c.how == Leave::Enter ? 6 : 11) << "Enter acts as Next";
    EXPECT_EQ(counter->hasFocus(), c.how != Leave::Tab && c.how != Leave::Enter);
    EXPECT_EQ(counter->Value(), c.read);
    EXPECT_EQ(counter->findChild<QLineEdit*>()->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    TypedAndLeft, LicenceCounter,
    ::testing::Values(LicenceCase{"150", Leave::Tab, 100, "100"}, LicenceCase{"0", Leave::Tab, 1, "1"},
                      LicenceCase{"42", Leave::Tab, 42, "42"}, LicenceCase{"abc", Leave::Tab, 1, "1"},
                      LicenceCase{"", Leave::Tab, 1, "1"}, LicenceCase{"150", Leave::Enter, 150, "150"},
                      LicenceCase{"100", Leave::Enter, 100, "100"}, LicenceCase{"abc", Leave::Enter, 1, "1"},
                      LicenceCase{"0", Leave::Enter, 1, "1"}, LicenceCase{"150", Leave::StepUp, 100, "100"},
                      LicenceCase{"150", Leave::StepDown, 99, "99"},
                      LicenceCase{"0", Leave::StepDown, 1, "1"}, LicenceCase{"7", Leave::StepUp, 8, "8"}));

} // namespace
