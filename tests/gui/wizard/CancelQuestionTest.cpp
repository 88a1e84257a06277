#include "ModalWatcher.h"
#include "TestWizard.h"

#include "Text1252.h"
#include "WidgetText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

enum class TCloseBy { Escape, CancelButton, CloseBox };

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
        QTest::keyClick(form.Memo1, Qt::Key_Escape);
        break;
    case TCloseBy::CancelButton:
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        break;
    case TCloseBy::CloseBox:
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
            for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No})
                buttons << box.button(button)->text();
            defaultButton = box.defaultButton()->text();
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

} // namespace
