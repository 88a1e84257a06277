/*
 * Drives the order wizard from its first page to a printed letter and checks the words that arrive
 * at a print queue. Each test clicks and types its own way through the pages, since the choices
 * made decide which pages follow, and then calls FinishAndPrint with the wizard on page 4. That
 * call prints from the preview and returns the text of the received PDF, which the test searches
 * for sentences put through Words, so that both sides have the same spacing.
 */
#include "ModalWatcher.h"
#include "PostalWizardDriver.h"
#include "PrivatePrintServer.h"

#include "ProductSettings.h"
#include "TPrintPreviewForm.h"
#include "Text1252.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A customer's whole postal order: the real window driven by clicks and typing, Finish, Print
// in the preview, and the document the print queue received.
class PostalOrderEndToEnd : public PostalWizardDriver {
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once and the test body does not run, so Server stays null
        // only where nothing uses it.
        if (!PrivatePrintServer::Available())
            GTEST_SKIP()
                << "cupsd is not installed (Debian package cups): the print queue of this test cannot run";
        Server = std::make_unique<PrivatePrintServer>();
        Server->AddDefaultKeepingQueue("Keep");
    }

    // Finish, then Print as soon as the preview shows; the text of the one job printed.
    QString FinishAndPrint()
    {
        QStringList errors;
        // Both watchers must exist before Next, because the preview opens and closes within that
        // call. An error box is accepted so that it cannot hold up the run, and its text is
        // reported afterwards.
        ModalWatcher<QMessageBox> boxes([&](QMessageBox& box) {
            errors << box.text();
            box.accept();
        });
        QString caption;
        ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
            // Read before the click, as Print closes the window.
            caption = window.Button1->text();
            Click(window.Button1);
        });
        EXPECT_EQ(Fixture.Wizard().CurrentPage, 4);
        Next();

        EXPECT_EQ(preview.Shown(), 1);
        EXPECT_EQ(preview.LeftOpen(), 0) << "Print did not close the preview";
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(caption, Fixture.Wizard().IsEnglish ? "Print" : "Drucken");
        EXPECT_EQ(Fixture.Wizard().CurrentPage, 4);

        const auto job = Server->WaitForJob(30s);
        if (!job) {
            // ASSERT macros need a void function, so the failure is recorded here and the caller
            // gets an empty text.
            ADD_FAILURE() << "no job reached the queue";
            return {};
        }
        EXPECT_EQ(Server->JobName("Keep", job->Id), "Belmoth Order Form");
        EXPECT_FALSE(Server->WaitForJob(1s).has_value()) << "one Finish and Print, one job";
        // The layout's line breaks and runs of blanks collapse, so that sentences wrapped
        // across lines compare as written.
        return PrivatePrintServer::PdfText(job->Document).simplified();
    }

    // The argument's type selects the encoding: a std::string is taken as Windows-1252, a plain
    // literal as UTF-8. An expected text joined with std::string therefore writes "ü" as \xfc.
    static QString Words(const std::string& text1252) { return ToQString(text1252).simplified(); }
    static QString Words(const char* utf8) { return QString::fromUtf8(utf8).simplified(); }

    std::unique_ptr<PrivatePrintServer> Server;
};

TEST_F(PostalOrderEndToEnd, GermanOrderByCheckWithTheCodeByPost)
{
    Start(false);
    Click(Form().RadioButton2);
    Next();
    Next();
    TypeLicences(3);
    Next();
    TypeCustomer();
    Next();
    Click(Form().RadioButton5);
    Next();
    Click(Form().RadioButton14);
    Next();
    Click(Form().RadioButton11);
    Type(Form().Memo2, "c't");
    Next();
    // Braces and the backslash must print literally, and the second line has letters that
    // Windows-1252 lacks. The two lines are looked for separately below.
    Type(Form().Memo3, "Bitte {schnell} liefern\\\nŞahin, Łódź, Dvořák, Ωμέγα");
    Next();

    const QString printed = FinishAndPrint();
    EXPECT_TRUE(printed.contains(Words("Jürgen Weiß \\{Groß}"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Words("Grüner Weg 5 Hinterhaus")));
    EXPECT_TRUE(printed.contains(Words("50667 Köln")));
    EXPECT_TRUE(printed.contains(Words("Bitte {schnell} liefern\\")));
    EXPECT_TRUE(printed.contains(Words("Şahin, Łódź, Dvořák, Ωμέγα")));
    EXPECT_TRUE(printed.contains(Words(std::string("BIC: ") + std::string(ProductSettings::Bic))));
    EXPECT_TRUE(printed.contains(Words("zum Gesamtpreis von 35 Euro.")));
    EXPECT_TRUE(printed.contains(Words("Die Gesamtsumme liegt als Scheck, ausgestellt f\xfcr " +
                                       std::string(ProductSettings::PayeeName) + ", bei.")));
    EXPECT_TRUE(
        printed.contains(Words("Ein Registriercode, der meine Kopie von Belmoth in die Vollversion "
                               "umwandelt wird mir nach Eingang meiner Bezahlung per Post zugestellt.")));
    EXPECT_TRUE(printed.contains(Words("Bestellnummer: T42")));
}

TEST_F(PostalOrderEndToEnd, EnglishOrderWithCashAndTheCd)
{
    Start(true);
    Click(Form().RadioButton2);
    Next();
    Next();
    TypeLicences(2);
    Next();
    TypeCustomer();
    Next();
    // After this choice the payment page comes next, without the page of RadioButton5.
    Click(Form().RadioButton17);
    Next();
    Click(Form().RadioButton13);
    Next();
    // Where-found and comments stay unanswered.
    Next();
    Next();

    const QString printed = FinishAndPrint();
    EXPECT_TRUE(printed.contains(Words("Jürgen Weiß \\{Groß}"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Words("Grüner Weg 5 Hinterhaus")));
    // The totals include the 8.95 for the CD: 25.00 + 8.95 = 33.95 Euro and 24.90 + 8.95 = 33.85
    // dollars for two licences.
    EXPECT_TRUE(printed.contains(Words("at a total price of $33.85(US) or 33.95 Euro.")));
    EXPECT_TRUE(printed.contains(Words("Payment: Is included cash in this letter.")));
    EXPECT_TRUE(
        printed.contains(Words("The latest version of Belmoth will be returned on CD-ROM after my payment "
                               "has arrived. The additional shipping and handling fee of $8.95(US) or "
                               "8.95 Euro is already included in my payment.")));
    EXPECT_TRUE(printed.contains(Words("Order ID: T42")));
}

} // namespace
