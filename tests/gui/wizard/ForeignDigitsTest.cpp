/*
 * Runs the German wizard under locales with other digits and checks that the count, the price and
 * the total still come out in Latin ones. The locale and separator scopes are opened before the
 * application is set up and the window is built, so both come up under them; declared first, they
 * are also undone last.
 */
#include "ApplicationSetup.h"
#include "DecimalSeparatorScope.h"
#include "TestWizard.h"

#include "Text1252.h"
#include "WidgetText.h"
#include "LocaleScope.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Locales whose own digits are not Latin and whose decimal separator is outside code page
// 1252: the wizard's numbers are its own texts all the same.
class ForeignDigits : public ::testing::TestWithParam<const char*> {};

TEST_P(ForeignDigits, TheCountAndThePricesUseLatinDigits)
{
    const TLocaleScope locale{QLocale(GetParam())};
    const TDecimalSeparatorScope separator(DecimalSeparator());
    SetUpApplication();
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    EXPECT_EQ(form.CSpinEdit1->findChild<QLineEdit*>()->text(), "1");
    fixture.Wizard().ShowPage(7);
    EXPECT_NE(MemoText(form.Memo5).find("$14.95(US) pro Lizenz"), std::string::npos) << MemoText(form.Memo5);

    fixture.Wizard().ShowPage(0);
    form.RadioButton2->click();
    form.Button1->click();
    form.Button1->click();
    ASSERT_EQ(fixture.Wizard().CurrentPage, 11);
    form.CSpinEdit1->setFocus();
    // Ctrl+A selects the old 1 so that the 3 replaces it. Up then gives 4, which shows that the
    // typed digit was read as a number.
    QTest::keyClick(form.CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.CSpinEdit1, "3");
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Up);
    EXPECT_EQ(form.CSpinEdit1->findChild<QLineEdit*>()->text(), "4");
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Return);
    EXPECT_EQ(form.CSpinEdit1->Value(), 4);

    // Return has moved the wizard on, so the payment page is shown directly; its total for four
    // licences is 45 Euro.
    fixture.Wizard().ShowPage(12);
    EXPECT_EQ(FromQString(form.Label20->text()),
              Text1252FromUtf8("Wie möchten Sie Ihre Zahlung von insgesamt 45 Euro vornehmen?"));
}

INSTANTIATE_TEST_SUITE_P(Locales, ForeignDigits, ::testing::Values("ar_EG", "fa_IR"));

} // namespace
