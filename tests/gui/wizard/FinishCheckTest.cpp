/*
 * Fills in the address page, jumps to page 4 and clicks Finish twice: first with fields missing,
 * which must give one message box and a return to page 6, then with the five fields complete,
 * which must open the preview. The cases come from one table, so a new combination needs only a
 * new row. Two modal watchers close the windows that the clicks open and record them; both live
 * across the two clicks, so their counts add up.
 */
#include "ModalWatcher.h"
#include "TestWizard.h"

#include "LineFile.h"
#include "TPrintPreviewForm.h"
#include "Text1252.h"
#include "WidgetText.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* const EnglishIntroduction =
    "We cannot answer your order without these fields. Please fill them in or correct them:\r\n";
const char* const GermanIntroduction = "Ohne diese Angaben können wir Ihre Bestellung nicht beantworten. "
                                       "Bitte ergänzen oder berichtigen Sie sie:\r\n";

// A field as the customer sees it on the address page: its label's text without the colon.
QString LabelName(const QLabel* label)
{
    QString text = label->text();
    text.chop(1);
    return text;
}

struct TFinishCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    bool English;
    TAnswerMethod Answer;
    const char* FirstName;
    const char* LastName;
    const char* Email;
    const char* Address;
    const char* City;
    // The labels of the fields the message names, the first of them holding the cursor.
    std::vector<const char*> Missing;
};

void PrintTo(const TFinishCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Which fields count as missing depends on the answer method. By email, the empty city is not
// named, but a last name of one space and the address ada@example are. By post, an empty email is
// accepted, while an empty city or address is named. For the CD, ada.example is named beside the
// empty address.
const TFinishCase FinishCases[] = {
    {"GermanByEmailWithoutNameOrUsableEmail",
     false,
     amEmail,
     "",
     " ",
     "ada@example",
     "Hauptstr. 1",
     "",
     {"Label2", "Label3", "Label4"}},
    {"EnglishByPostWithoutCity", true, amPostal, "Ada", "Lovelace", "", "1 Main St", "", {"Label6"}},
    {"EnglishCdWithoutAddressAndBrokenEmail",
     true,
     amCD,
     "Ada",
     "Lovelace",
     "ada.example",
     "",
     "London",
     {"Label4", "Label5"}},
    {"GermanByPostWithoutLastNameAndAddress",
     false,
     amPostal,
     "Ada",
     "",
     "",
     "",
     "Köln",
     {"Label3", "Label5"}},
};

class FinishCheckTest : public ::testing::TestWithParam<TFinishCase> {};

// Finish with a letter the vendor could not answer: one message names the missing fields, the
// address page shows with the cursor in the first of them, and nothing typed is lost. Completed,
// the same Finish goes on to the preview.
TEST_P(FinishCheckTest, NamesTheMissingFieldsAndReturnsToTheAddressPage)
{
    const TFinishCase& c = GetParam();
    TWizardFixture fixture(c.English);
    SaveLines(fixture.ProgramDir() + (c.English ? "/ofeng.rtf" : "/ofde.rtf"),
              {"{\\rtf1 <FNAME> <LNAME> <PRICESTRING> <PAYMENTMETHOD>}"});
    // The template is in place before the restart, and the wizard and form are fetched after it,
    // so that the test works on the restarted ones.
    fixture.Restart(c.English);
    TTestWizard& wizard = fixture.Wizard();
    TOrderForm& form = fixture.Form();
    form.show();
    const std::vector<std::pair<QWidget*, const char*>> typed = {
        {form.Edit1, c.FirstName}, {form.Edit2, c.LastName}, {form.Edit3, c.Email},
        {form.Memo1, c.Address},   {form.Edit5, c.City},
    };
    // The list above may hold only line edits and plain text edits: what is not the first is cast
    // to the second and used at once.
    const auto textOf = [](QWidget* field) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            return edit->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    for (const auto& [field, text] : typed) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(QString::fromUtf8(text));
        else
            qobject_cast<QPlainTextEdit*>(field)->setPlainText(QString::fromUtf8(text));
    }
    // Both methods are set directly instead of by walking the pages; page 4 is the one where
    // Button1 is Finish.
    wizard.OrderMethod = owPostal;
    wizard.AnswerMethod = c.Answer;
    wizard.ShowPage(4);

    QStringList messages;
    // The watchers must exist before the click, since a modal window waits until something closes
    // it.
    ModalWatcher<QMessageBox> boxes([&messages](QMessageBox& box) {
        messages << box.text();
        box.accept();
    });
    int previews = 0;
    ModalWatcher<TPrintPreviewForm> preview([&previews](TPrintPreviewForm& window) {
        ++previews;
        window.reject();
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    QStringList names;
    for (const char* label : c.Missing)
        names << LabelName(form.findChild<QLabel*>(label));
    // Comparing whole lists checks the number of boxes too: none, or a second one, fails as well.
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.English ? EnglishIntroduction : GermanIntroduction) +
                                    names.join(", ")});
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(wizard.CurrentPage, 6);
    EXPECT_TRUE(form.ScrollBox1->isVisible());
    // The form's focusWidget() is the child that last took the focus inside it, so this does not
    // depend on the window being active.
    EXPECT_EQ(form.focusWidget(), form.findChild<QLabel*>(c.Missing.front())->buddy());
    for (const auto& [field, text] : typed)
        EXPECT_EQ(textOf(field), QString::fromUtf8(text)) << field->objectName().toStdString();

    form.Edit1->setText("Ada");
    form.Edit2->setText("Lovelace");
    form.Edit3->setText("ada@example.org");
    form.Memo1->setPlainText("1 Main St");
    form.Edit5->setText("London");
    wizard.ShowPage(4);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // Still one message in total, so the second Finish raised none.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(wizard.CurrentPage, 4);
}

INSTANTIATE_TEST_SUITE_P(Letters, FinishCheckTest, ::testing::ValuesIn(FinishCases),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
