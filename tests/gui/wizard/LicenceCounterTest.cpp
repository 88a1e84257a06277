#include "TestWizard.h"

#include "EnvironmentOverride.h"
#include "LineFile.h"
#include "ModalWatcher.h"
#include "TPrintPreviewForm.h"
#include "TemporaryDirectory.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Stay: the count is read while the customer is still typing it.
enum class Leave { Tab, Enter, StepUp, StepDown, Stay };

struct LicenceCase {
    const char* typed;
    Leave how;
    int read;
    const char* shown;
};

void PrintTo(const LicenceCase& c, std::ostream* out)
{
    const char* const ways[] = {"Tab", "Enter", "step up", "step down", "read while typing"};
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

// Whichever way the customer leaves the count, and also while it is being typed, the count read
// lies within 1 to 100 and is what the field then shows: what the control holds is ordered.
TEST_P(LicenceCounter, CorrectsTheTypedCountAsSoonAsItIsLeftOrRead)
{
    const LicenceCase& c = GetParam();
    TCSpinEdit* counter = Form().CSpinEdit1;
    counter->setValue(5);
    counter->setFocus();
    QTest::keyClick(counter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(counter, Qt::Key_Delete);
    QTest::keyClicks(counter, c.typed);
    const int keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down};
    if (c.how != Leave::Stay)
        QTest::keyClick(counter, Qt::Key(keys[static_cast<int>(c.how)]));

    EXPECT_EQ(Wizard().CurrentPage, c.how == Leave::Enter ? 6 : 11) << "Enter acts as Next";
    EXPECT_EQ(counter->hasFocus(), c.how != Leave::Tab && c.how != Leave::Enter);
    EXPECT_EQ(counter->findChild<QLineEdit*>()->text(), c.shown);
    EXPECT_EQ(counter->Value(), c.read);
    EXPECT_EQ(counter->value(), c.read);
    EXPECT_EQ(counter->findChild<QLineEdit*>()->text(), QString::number(c.read));
}

INSTANTIATE_TEST_SUITE_P(
    TypedAndLeft, LicenceCounter,
    ::testing::Values(
        LicenceCase{"150", Leave::Tab, 100, "100"}, LicenceCase{"0", Leave::Tab, 1, "1"},
        LicenceCase{"42", Leave::Tab, 42, "42"}, LicenceCase{"abc", Leave::Tab, 1, "1"},
        LicenceCase{"", Leave::Tab, 1, "1"}, LicenceCase{"150", Leave::Enter, 100, "100"},
        LicenceCase{"500", Leave::Enter, 100, "100"}, LicenceCase{"100000000", Leave::Enter, 100, "100"},
        LicenceCase{"99999999999", Leave::Enter, 100, "100"},
        LicenceCase{"99999999999", Leave::Tab, 100, "100"}, LicenceCase{"-99999999999", Leave::Tab, 1, "1"},
        LicenceCase{"100", Leave::Enter, 100, "100"}, LicenceCase{"abc", Leave::Enter, 1, "1"},
        LicenceCase{"0", Leave::Enter, 1, "1"}, LicenceCase{"42", Leave::Enter, 42, "42"},
        LicenceCase{"150", Leave::StepUp, 100, "100"}, LicenceCase{"150", Leave::StepDown, 99, "99"},
        LicenceCase{"0", Leave::StepDown, 1, "1"}, LicenceCase{"7", Leave::StepUp, 8, "8"},
        LicenceCase{"500", Leave::Stay, 100, "500"}, LicenceCase{"42", Leave::Stay, 42, "42"},
        LicenceCase{"", Leave::Stay, 1, ""}));

// The most a customer can type, confirmed with Enter, orders the most the wizard sells, and
// Finish gives the letter for it, its credit-transfer code included.
TEST_F(LicenceCounter, AHugeCountConfirmedWithEnterOrdersTheMostAndGivesALetter)
{
    TTemporaryDirectory cache;
    TEnvironmentOverride environment;
    environment.Set("XDG_CACHE_HOME", cache.Path);
    SaveFileBytes(m_fixture.ProgramDir() + "/ofde.rtf",
                  LoadFileBytes(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf"));
    TCSpinEdit* counter = Form().CSpinEdit1;
    counter->setFocus();
    QTest::keyClick(counter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(counter, "100000000");
    QTest::keyClick(counter, Qt::Key_Return);
    ASSERT_EQ(Wizard().CurrentPage, 6);
    Form().Edit1->setText("Ada");
    Form().Edit2->setText("Lovelace");
    Form().Edit3->setText("ada@example.org");
    Form().Memo1->setPlainText("St James's Square 12");
    Form().Edit5->setText("London");
    Form().RadioButton15->setChecked(true);
    for (int next = 0; next < 5; ++next)
        Form().Button1->click();
    ASSERT_EQ(Wizard().CurrentPage, 4);

    QString letter;
    ModalWatcher<TPrintPreviewForm> preview([&letter](TPrintPreviewForm& window) {
        letter = window.RichEdit1->toPlainText();
        window.reject();
    });
    Form().Button1->click();
    ASSERT_EQ(preview.Shown(), 1);
    EXPECT_TRUE(letter.contains("bestelle ich 100 Lizenz(en)")) << letter.toStdString();
    EXPECT_TRUE(letter.contains("1005 Euro")) << letter.toStdString();
}

} // namespace
