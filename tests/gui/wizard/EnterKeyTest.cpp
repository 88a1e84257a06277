#include "TestWizard.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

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

} // namespace
