/*
 * Walks two German orders through the shown window, one by post to the last page and one by wire
 * transfer to its order page. The fixture class turns clicks and typing into events on the
 * widgets, and after each move the tests ask which page container is visible rather than trust the
 * wizard's own page number. Expected texts are code page 1252 bytes, while typed text is given as
 * UTF-8.
 */
#include "TestWizard.h"

#include "Text1252.h"
#include "WidgetText.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the real window the way a customer does: mouse clicks and typing.
class GermanPathsTest : public ::testing::Test {
protected:
    GermanPathsTest()
    {
        Form().show();
        QApplication::processEvents();
    }

    TOrderForm& Form() { return m_fixture.Form(); }
    TTestWizard& Wizard() { return m_fixture.Wizard(); }

    void Click(QWidget* widget)
    {
        // Clicks near the left edge, at half height: a radio button can be wider than its text,
        // and a click in the empty part beside the text may not select it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    void Next() { Click(Form().Button1); }

    // The one page container the customer sees.
    int VisiblePage()
    {
        // Stays -1 when no page is visible. With two visible the check below fails, and the later
        // page is returned.
        int visible = -1;
        const auto containers = Form().PageContainers();
        for (int page = 0; page < TOrderForm::PageCount; ++page) {
            if (containers[page]->isVisible()) {
                EXPECT_EQ(visible, -1) << "two pages visible";
                visible = page;
            }
        }
        return visible;
    }

    // Types as a keyboard does, one key event a character, umlauts included.
    static void Type(QWidget* widget, const char* utf8)
    {
        // The character travels as the event's text with an unknown key code, so letters without a
        // key constant of their own arrive too.
        for (const QChar c : QString::fromUtf8(utf8))
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    static std::string Text(const QLabel* label) { return FromQString(label->text()); }

    TWizardFixture m_fixture{false};
};

TEST_F(GermanPathsTest, PostalOrderToTheLastPage)
{
    EXPECT_EQ(VisiblePage(), 0);
    // The wire-transfer choice stands above the phone order in the German window.
    EXPECT_EQ(Form().RadioButton12->y(), 104);
    EXPECT_EQ(Form().RadioButton3->y(), 152);
    Click(Form().RadioButton2);
    Next();
    EXPECT_EQ(VisiblePage(), 1);
    EXPECT_EQ(Text(Form().Label25), "Briefbestellung");

    Next();
    EXPECT_EQ(VisiblePage(), 11);
    Form().CSpinEdit1->setFocus();
    QTest::keyClick(Form().CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form().CSpinEdit1, "3");
    QTest::keyClick(Form().CSpinEdit1, Qt::Key_Return);
    EXPECT_EQ(VisiblePage(), 6);

    Type(Form().Edit1, "J\xc3\xbcrgen");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the e of "er" would become part of it. The same holds for the c and e after the escapes
    // further down.
    Type(Form().Edit2, "Stra\xc3\x9f"
                       "er");
    QTest::keyClicks(Form().Memo1, "Hauptstr. 1");
    // In the memo Return starts a new line instead of acting as Next, so the wizard stays on page
    // 6.
    QTest::keyClick(Form().Memo1, Qt::Key_Return);
    QTest::keyClicks(Form().Memo1, "Hinterhaus");
    EXPECT_EQ(VisiblePage(), 6);
    EXPECT_EQ(MemoText(Form().Memo1), "Hauptstr. 1\r\nHinterhaus");
    Next();
    EXPECT_EQ(VisiblePage(), 5);

    Next();
    EXPECT_EQ(VisiblePage(), 12);
    // The total follows from the 3 typed on page 11.
    EXPECT_EQ(Text(Form().Label20), "Wie m\xf6"
                                    "chten Sie Ihre Zahlung von insgesamt 35 Euro vornehmen?");
    Click(Form().RadioButton14);
    Next();
    EXPECT_EQ(VisiblePage(), 2);
    Click(Form().RadioButton11);
    QTest::keyClicks(Form().Memo2, "c't");
    Next();
    EXPECT_EQ(VisiblePage(), 3);
    EXPECT_EQ(Wizard().WhereFound, "Bericht in einer Zeitschrift");
    Next();
    EXPECT_EQ(VisiblePage(), 4);
    EXPECT_EQ(Caption(Form().Button1), "Fertigstellen");
    EXPECT_EQ(EditText(Form().Edit1), "J\xfcrgen");
    EXPECT_EQ(EditText(Form().Edit2), "Stra\xdf"
                                      "er");

    Click(Form().Button2);
    EXPECT_EQ(VisiblePage(), 3);
    EXPECT_EQ(Caption(Form().Button1), "Weiter ->");
}

TEST_F(GermanPathsTest, WireTransferOrderToItsOrderPage)
{
    Click(Form().RadioButton12);
    Next();
    EXPECT_EQ(VisiblePage(), 11);
    // rfind with start position 0 can match only at the beginning, so this tests how the text
    // starts.
    EXPECT_EQ(Text(Form().Label33).rfind("Auf wievielen Computern", 0), 0u);
    Form().CSpinEdit1->setValue(3);
    Next();
    EXPECT_EQ(VisiblePage(), 10);
    EXPECT_EQ(Text(Form().Label34), "Onlinebestellung mit Bankueberweisung");
    EXPECT_EQ(Caption(Form().Button6), "Weiter zum Onlinebestellformular");
    EXPECT_EQ(Wizard().AnswerMethod, amEmail);
    EXPECT_NE(Wizard().WireTransferUrl.find("&lic=3&lang=german"), std::string::npos);

    // Back leads from page 10 straight to the first page, past the licence page that came before
    // it.
    Click(Form().Button2);
    EXPECT_EQ(VisiblePage(), 0);
    EXPECT_FALSE(Form().Button2->isEnabled());
}

} // namespace
