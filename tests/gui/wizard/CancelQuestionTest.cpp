/*
 * Closes the order form by Esc, by Button3 and by the close box, and checks when a message box
 * asks before the customer's entries are lost. A ModalWatcher is set up before each closing,
 * because the box holds up the call that opens it and has to be answered from within. The first
 * tests look at typed text alone and at the wording; the parameterised one first places an order
 * and then closes the form, with and without text typed since.
 */
#include "ModalWatcher.h"
#include "TestWizard.h"

#include "CopyableTextBox.h"
#include "EnvironmentOverride.h"
#include "LineFile.h"
#include "StandInOpener.h"
#include "TPrintPreviewForm.h"
#include "TemporaryDirectory.h"
#include "Text1252.h"
#include "WidgetText.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

enum class TCloseBy { Escape, CancelButton, CloseBox };

// Used only in the trace messages, to tell which round failed. The switch has no default, so a
// compiler can warn when an enumerator is added without a name.
const char* Name(TCloseBy closeBy)
{
    switch (closeBy) {
    case TCloseBy::Escape:
        return "Esc";
    case TCloseBy::CancelButton:
        return "Cancel";
    case TCloseBy::CloseBox:
        return "close box";
    }
    return "";
}

void CloseBy(TOrderForm& form, TCloseBy closeBy)
{
    switch (closeBy) {
    case TCloseBy::Escape:
        // Esc goes to the memo and not to the form, as it would from a customer who is typing, so
        // the key has to find its way from the field to the window.
        QTest::keyClick(form.Memo1, Qt::Key_Escape);
        break;
    case TCloseBy::CancelButton:
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        break;
    case TCloseBy::CloseBox:
        // close() sends the form the same close event as the window's close box, so the form can
        // still refuse it.
        form.close();
        break;
    }
}

// Each way of closing, with nothing typed and with an address typed, the question answered yes
// and no: closed at once with nothing typed; asked first otherwise, and left open on No with
// the text kept.
TEST(CancelQuestion, IsAskedOnlyWhenSomethingWasTyped)
{
    for (const TCloseBy closeBy : {TCloseBy::Escape, TCloseBy::CancelButton, TCloseBy::CloseBox}) {
        for (const bool typed : {false, true}) {
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(Name(closeBy)) + (typed ? ", typed" : ", nothing typed") +
                             (yes ? ", Yes" : ", No"));
                // A new fixture for each of the twelve combinations, so that no text or closed
                // window is carried over from the round before.
                TWizardFixture fixture(false);
                TOrderForm& form = fixture.Form();
                form.show();
                fixture.Wizard().ShowPage(6);
                if (typed)
                    QTest::keyClicks(form.Memo1, "Hauptstr. 1");
                ModalWatcher<QMessageBox> question([yes](QMessageBox& box) {
                    box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                });
                CloseBy(form, closeBy);
                EXPECT_EQ(question.Shown(), typed ? 1 : 0);
                EXPECT_EQ(question.LeftOpen(), 0);
                // Open only after typing and answering No. With nothing typed the form closes
                // whatever the value of yes, since no box comes up to be answered.
                EXPECT_EQ(form.isVisible(), typed && !yes);
                EXPECT_EQ(MemoText(form.Memo1), typed ? "Hauptstr. 1" : "");
                EXPECT_EQ(fixture.Wizard().CurrentPage, 6);
            }
        }
    }
}

// Any field the customer types into counts, on any page; a text typed and deleted again does not.
TEST(CancelQuestion, FollowsEveryTypedField)
{
    // All fields share this form. Each round empties its field again, so the next one starts with
    // nothing typed.
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    const std::function<void(const QString&)> typeInto[] = {
        [&](const QString& text) { form.Edit1->setText(text); },
        [&](const QString& text) { form.Edit9->setText(text); },
        [&](const QString& text) { form.Memo2->setPlainText(text); },
        [&](const QString& text) { form.Memo3->setPlainText(text); },
    };
    for (std::size_t field = 0; field < std::size(typeInto); ++field) {
        SCOPED_TRACE("field " + std::to_string(field));
        form.show();
        int asked = 0;
        ModalWatcher<QMessageBox> question([&asked](QMessageBox& box) {
            ++asked;
            box.button(QMessageBox::No)->click();
        });
        typeInto[field]("x");
        form.close();
        EXPECT_EQ(asked, 1);
        // No left the form open, so the field can be emptied and the form closed once more. The
        // count then stays at 1, which shows that the current text decides and not the fact that
        // something was once typed.
        typeInto[field]("");
        form.close();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(form.isVisible());
    }
}

// The question speaks the wizard's language; No is the default, and Esc answers No.
TEST(CancelQuestion, SpeaksTheWizardsLanguageAndKeepsTheFormOnEsc)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        TWizardFixture fixture(english);
        TOrderForm& form = fixture.Form();
        form.show();
        form.Edit2->setText("Lovelace");
        QString text;
        QString title;
        QStringList buttons;
        QString defaultButton;
        ModalWatcher<QMessageBox> question([&](QMessageBox& box) {
            text = box.text();
            title = box.windowTitle();
            // Yes before No, so that entry 1 of the list is the No button the default is compared
            // with below.
            for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No})
                buttons << box.button(button)->text();
            defaultButton = box.defaultButton()->text();
            // This Esc answers the question; the one sent to Edit2 below is what brings it up.
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        QTest::keyClick(form.Edit2, Qt::Key_Escape);
        EXPECT_EQ(question.Shown(), 1);
        EXPECT_EQ(question.LeftOpen(), 0);
        EXPECT_EQ(text, english ? "Cancel the order? What you entered will be lost."
                                : "Bestellung abbrechen? Ihre Angaben gehen verloren.");
        EXPECT_EQ(title, form.windowTitle());
        EXPECT_EQ(buttons, english ? QStringList({"&Yes", "&No"}) : QStringList({"&Ja", "&Nein"}));
        EXPECT_EQ(defaultButton, buttons.value(1));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(EditText(form.Edit2), "Lovelace");
    }
}

enum class TOrder { LetterSaved, LetterNotSaved, CardOrderHanded, CardOrderNotHanded, WireTransferHanded };

struct TAfterOrderCase {
    const char* name;
    TOrder order;
    // Whether the order counts as gone, so that closing without further typing must not ask.
    bool wentOut;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by its name
// instead of as raw bytes.
void PrintTo(const TAfterOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

// A customer who typed the contact data and then ordered one way or another.
class CancelQuestionAfterAnOrder : public ::testing::TestWithParam<TAfterOrderCase> {
protected:
    CancelQuestionAfterAnOrder()
    {
        Environment.Set("XDG_CACHE_HOME", Files.Path);
        // A one-line template with four placeholders is enough for the letter orders and must be
        // in the program folder before one is sent.
        SaveLines(Fixture.ProgramDir() + "/ofde.rtf",
                  {"{\\rtf1 <FNAME> <LNAME> <PRICESTRING> <PAYMENTMETHOD>}"});
        Form().show();
        Form().Edit1->setText("Ada");
        Form().Edit2->setText("Lovelace");
        Form().Edit3->setText("ada@example.org");
        Form().Memo1->setPlainText("St James's Square 12");
        Form().Edit5->setText("London");
    }

    TOrderForm& Form() { return Fixture.Form(); }
    TTestWizard& Wizard() { return Fixture.Wizard(); }

    void Order(TOrder order)
    {
        switch (order) {
        case TOrder::LetterSaved:
        case TOrder::LetterNotSaved:
            SendLetter(order == TOrder::LetterSaved);
            break;
        case TOrder::CardOrderHanded:
        case TOrder::CardOrderNotHanded: {
            // The exit code stands for the browser's answer: 0 took the order, 1 did not. The
            // opener has to live until the click below has returned, hence the block around this
            // case.
            const TStandInOpener opener(order == TOrder::CardOrderHanded ? "exit 0" : "exit 1");
            // Closes the box that reports a failed hand-over; left open, it would hold up the
            // click.
            ModalWatcher<TCopyableTextBox> failure([](TCopyableTextBox& box) { box.accept(); });
            Wizard().ShowPage(9);
            Form().Button1->click();
            break;
        }
        case TOrder::WireTransferHanded: {
            const TStandInOpener opener("exit 0");
            Form().RadioButton12->setChecked(true);
            // Two clicks lead to page 10, where Button6 hands the order over; the page is checked
            // before that click.
            Form().Button1->click();
            Form().Button1->click();
            ASSERT_EQ(Wizard().CurrentPage, 10);
            Form().Button6->click();
            break;
        }
        }
    }

    // Sets the order method and page directly instead of walking through the wizard. The click on
    // Button1 opens the preview, and the watcher answers it from inside: Button3 saves through the
    // replaced file chooser, Button2 leaves without saving. The PDF must exist exactly when save
    // is true.
    void SendLetter(bool save)
    {
        Wizard().OrderMethod = owPostal;
        Wizard().ShowPage(4);
        const QString pdf = QString::fromStdString(Files.Path + "letter.pdf");
        ModalWatcher<TPrintPreviewForm> preview([save, &pdf](TPrintPreviewForm& window) {
            window.SetSaveFileChooser(
                [&pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
            (save ? window.Button3 : window.Button2)->click();
        });
        QStringList errors;
        // Error boxes are accepted so that they cannot block the test, and their texts are kept so
        // that a failure shows what they said.
        ModalWatcher<QMessageBox> error([&errors](QMessageBox& box) {
            errors << box.text();
            box.accept();
        });
        Form().Button1->click();
        EXPECT_EQ(errors.join("\n").toStdString(), "");
        ASSERT_EQ(preview.Shown(), 1);
        EXPECT_EQ(QFile::exists(pdf), save);
    }

    // Declared before the fixture and so destroyed after it: the folder outlives the form.
    TTemporaryDirectory Files;
    TEnvironmentOverride Environment;
    TWizardFixture Fixture{false};
};

// Once the letter was saved or the browser took the order, closing loses nothing the customer
// still needs: no question, whichever way the window is closed, as long as nothing was typed
// since. An order that did not go out, or text typed after it, still brings the question.
TEST_P(CancelQuestionAfterAnOrder, IsAskedOnlyForWhatNoOrderTookAlong)
{
    const TAfterOrderCase& c = GetParam();
    Order(c.order);
    // One order is followed by six closings of the same form. The rounds without new text come
    // first, and show() reopens the window where the round before closed it.
    for (const bool typedSince : {false, true}) {
        for (const TCloseBy closeBy : {TCloseBy::Escape, TCloseBy::CancelButton, TCloseBy::CloseBox}) {
            SCOPED_TRACE(std::string(Name(closeBy)) +
                         (typedSince ? ", typed since" : ", nothing typed since"));
            Form().show();
            Form().Memo3->setPlainText(typedSince ? "Bitte schnell" : "");
            ModalWatcher<QMessageBox> question(
                [](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
            CloseBy(Form(), closeBy);
            // A saved letter with nothing typed since gives false, so the form closes unasked. A
            // card order that was not handed over gives true even without new text, and No then
            // keeps the form open.
            const bool asked = typedSince || !c.wentOut;
            EXPECT_EQ(question.Shown(), asked ? 1 : 0);
            EXPECT_EQ(Form().isVisible(), asked);
        }
    }
}

// The last argument names each test after its case; GoogleTest needs these names to be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Orders, CancelQuestionAfterAnOrder,
    ::testing::Values(TAfterOrderCase{"LetterSaved", TOrder::LetterSaved, true},
                      TAfterOrderCase{"LetterNotSaved", TOrder::LetterNotSaved, false},
                      TAfterOrderCase{"CardOrderHanded", TOrder::CardOrderHanded, true},
                      TAfterOrderCase{"CardOrderNotHanded", TOrder::CardOrderNotHanded, false},
                      TAfterOrderCase{"WireTransferHanded", TOrder::WireTransferHanded, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
