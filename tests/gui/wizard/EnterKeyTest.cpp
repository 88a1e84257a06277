#include "TestWizard.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>

namespace {

struct EnterCase {
    bool english;
    int page;
    const char* focused;
    Qt::Key key;
    // The push button the key presses; empty when it presses none.
    const char* pressed;
};

void PrintTo(const EnterCase& c, std::ostream* out)
{
    *out << (c.english ? "English" : "German") << " page " << c.page << ", " << c.focused << ", "
         << (c.key == Qt::Key_Enter ? "keypad Enter" : "Return");
}

// Enter and the keypad's Enter on each kind of control. Only the key's routing is watched:
// the buttons' own actions are unbound, so that Cancel or an order button cannot end the test.
class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, PressesTheFocusedButtonElseNextExceptInMemos)
{
    const EnterCase& c = GetParam();
    TWizardFixture fixture(c.english);
    TOrderForm& form = fixture.Form();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    fixture.Wizard().ShowPage(c.page);

    std::map<std::string, std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button6, form.Button7}) {
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        clicks[button->objectName().toStdString()] =
            std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    }
    auto* focused = form.findChild<QWidget*>(c.focused);
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(focused->isVisible()) << c.focused;
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->hasFocus());

    QTest::keyClick(focused, c.key);

    for (const auto& [name, spy] : clicks)
        EXPECT_EQ(spy->count(), name == c.pressed ? 1 : 0) << name;
}

INSTANTIATE_TEST_SUITE_P(FocusedControls, EnterKey,
                         ::testing::Values(EnterCase{false, 1, "Button2", Qt::Key_Return, "Button2"},
                                           EnterCase{false, 1, "Button2", Qt::Key_Enter, "Button2"},
                                           EnterCase{false, 0, "Button3", Qt::Key_Return, "Button3"},
                                           EnterCase{false, 1, "Button1", Qt::Key_Return, "Button1"},
                                           EnterCase{false, 10, "Button6", Qt::Key_Return, "Button6"},
                                           EnterCase{true, 9, "Button7", Qt::Key_Return, "Button7"},
                                           EnterCase{false, 0, "RadioButton2", Qt::Key_Return, "Button1"},
                                           EnterCase{false, 6, "Edit1", Qt::Key_Enter, "Button1"},
                                           EnterCase{false, 11, "CSpinEdit1", Qt::Key_Return, "Button1"},
                                           EnterCase{false, 6, "Memo1", Qt::Key_Return, ""},
                                           EnterCase{false, 3, "Memo3", Qt::Key_Return, ""}));

// After the focus has left a button for another control, Enter is Next's again.
TEST(EnterKeyAfterAButton, IsNextsAgainOnceTheFocusMovesOn)
{
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    fixture.Wizard().ShowPage(6);
    QObject::disconnect(form.Button1, &QPushButton::clicked, nullptr, nullptr);
    QObject::disconnect(form.Button2, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy next(form.Button1, &QPushButton::clicked);
    QSignalSpy back(form.Button2, &QPushButton::clicked);
    form.Button2->setFocus(Qt::TabFocusReason);
    form.Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(back.count(), 0);
}

void ShowActive(TOrderForm& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Keys as the customer presses them: to the window, which hands them to whatever has the focus.
void Press(TOrderForm& form, Qt::Key key)
{
    QTest::keyClick(form.windowHandle(), key);
}

// The page change takes the focus from a control of the page left, or from Next that Enter just
// pressed. Wherever it goes, it is never Cancel or Back, which the customer did not choose; and
// where the new page disables Next, Enter does nothing: the wizard stays on the page, open.
TEST(FocusOnPageChange, NeverFallsToCancelAndEnterDoesNothingWhereNextIsDisabled)
{
    int pagesWithNextDisabled = 0;
    for (const bool english : {false, true}) {
        for (const char* focused : {"Button1", "RadioButton1"}) {
            for (int page = 0; page < TOrderForm::PageCount; ++page) {
                SCOPED_TRACE(std::string(english ? "English" : "German") + ", focus on " + focused +
                             ", page " + std::to_string(page));
                TWizardFixture fixture(english);
                TOrderForm& form = fixture.Form();
                ShowActive(form);
                form.findChild<QWidget*>(focused)->setFocus(Qt::TabFocusReason);
                fixture.Wizard().ShowPage(page);
                EXPECT_NE(QApplication::focusWidget(), form.Button3);
                EXPECT_NE(QApplication::focusWidget(), form.Button2);
                if (form.Button1->isEnabled())
                    continue;
                ++pagesWithNextDisabled;
                QSignalSpy cancel(form.Button3, &QPushButton::clicked);
                Press(form, Qt::Key_Return);
                Press(form, Qt::Key_Enter);
                EXPECT_EQ(cancel.count(), 0);
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(fixture.Wizard().CurrentPage, page);
            }
        }
    }
    EXPECT_GT(pagesWithNextDisabled, 0);
}

struct KeyboardPathCase {
    bool english;
    // Down presses from the first choice to the phone order: the German window shows the
    // wire-transfer choice second and the phone order last, the English one hides wire transfer.
    int downsToPhone;
};

class KeyboardOnlyToThePhonePage : public ::testing::TestWithParam<KeyboardPathCase> {};

// Keyboard only: the arrows choose the phone order, Enter goes to the phone page, where Next is
// disabled; further Enters do nothing, and Esc still closes the window.
TEST_P(KeyboardOnlyToThePhonePage, FurtherEntersKeepTheWizardOpen)
{
    const KeyboardPathCase& c = GetParam();
    TWizardFixture fixture(c.english);
    TOrderForm& form = fixture.Form();
    ShowActive(form);
    ASSERT_EQ(QApplication::focusWidget(), form.RadioButton1);
    for (int down = 0; down < c.downsToPhone; ++down)
        Press(form, Qt::Key_Down);
    ASSERT_TRUE(form.RadioButton3->isChecked());
    Press(form, Qt::Key_Return);
    ASSERT_EQ(fixture.Wizard().CurrentPage, 7);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Enter}) {
        Press(form, key);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(fixture.Wizard().CurrentPage, 7);
    }
    EXPECT_NE(QApplication::focusWidget(), form.Button3);
    Press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardOnlyToThePhonePage,
                         ::testing::Values(KeyboardPathCase{false, 3}, KeyboardPathCase{true, 1}),
                         [](const auto& param) { return param.param.english ? "English" : "German"; });

} // namespace
