#include "PrivatePrintServer.h"

#include "LineFile.h"
#include "ModalWatcher.h"
#include "OrderLetterFilling.h"
#include "PdfTools.h"
#include "TPrintPreviewForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TOrderLetterValues GermanOrder()
{
    TOrderLetterValues values;
    values.FirstName = "Jürgen";
    values.LastName = "Weiß \\{Müller}";
    values.AddressLines = {"Grüner Weg 5", "Hinterhaus"};
    values.City = "Köln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Date = "01.02.2024";
    values.Licences = 3;
    values.OrderId = "A1B2C3";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.Payment = TLetterPayment::Check;
    values.Delivery = TLetterDelivery::Email;
    values.PriceEuro = "35 Euro";
    return values;
}

// Collapses the layout's line breaks and runs of blanks, so that sentences wrapped across
// lines compare as typed.
QString Words(const QString& text)
{
    return text.simplified();
}

// The filled German letter, written as the wizard writes it.
struct FilledLetter {
    FilledLetter()
    {
        SaveLines(Path,
                  SplitLines(FillOrderLetter(
                      JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf")), GermanOrder())));
    }

    QTemporaryDir Directory;
    std::string Path = Directory.filePath("ofde.tmp").toStdString();
};

#define SKIP_WITHOUT_CUPSD()                                                                                 \
    if (!PrivatePrintServer::Available())                                                                    \
    GTEST_SKIP() << "cupsd is not installed (Debian package cups): the print queue of this test cannot run"

TEST(PrintLetter, PrintsTheFilledLetterOnTheDefaultPrinter)
{
    SKIP_WITHOUT_CUPSD();
    PrivatePrintServer server;
    server.AddDefaultKeepingQueue("Keep");

    const FilledLetter letter;
    TPrintPreviewForm form;
    form.SetGermanCaptions();
    form.LoadLetter(letter.Path);
    form.show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    const auto job = server.WaitForJob(30s);
    ASSERT_TRUE(job.has_value()) << "no job reached the queue";
    EXPECT_EQ(server.JobName("Keep", job->Id), "Belmoth Order Form");
    const QString printed = Words(PdfText(job->Document));
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Jürgen Weiß \\{Müller}"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Grüner Weg 5 Hinterhaus")));
    EXPECT_TRUE(printed.contains("35 Euro"));
    EXPECT_TRUE(printed.contains(Words(QString::fromUtf8("Die Gesamtsumme liegt als Scheck, ausgestellt für "
                                                         "Henrike Albrecht, bei."))));
    EXPECT_TRUE(printed.contains(Words(
        "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt wird mir nach Eingang "
        "meiner Bezahlung per Email zugestellt.")));
    EXPECT_TRUE(printed.contains("A1B2C3"));
    EXPECT_FALSE(server.WaitForJob(1s).has_value()) << "one Print, one job";
}

// A queue that refuses the job: the server's answer reaches the customer in the page's
// language, and the window stays open for another try.
TEST(PrintLetter, ARefusedJobIsReportedAndTheWindowStaysOpen)
{
    SKIP_WITHOUT_CUPSD();
    struct RefusalCase {
        const char* Queue;
        bool German;
        const char* Expected;
    };
    const RefusalCase cases[] = {
        {"Stopped", false,
         "The printer Stopped is not accepting print jobs. The letter has not been printed."},
        {"Stopped", true,
         "Der Drucker Stopped nimmt keine Druckaufträge an. Der Brief wurde nicht gedruckt."},
        // Any other refusal names the server's reason.
        {"Private", false, "The printer Private did not take the letter: .+"},
        {"Private", true, "Der Drucker Private hat den Brief nicht angenommen: .+"},
    };
    PrivatePrintServer server;
    const FilledLetter letter;
    for (const RefusalCase& c : cases) {
        server.AddDefaultKeepingQueue(c.Queue);
        if (c.Queue == std::string("Stopped"))
            server.RejectJobs(c.Queue);
        else
            server.DenyThisUser(c.Queue);
        TPrintPreviewForm form;
        if (c.German)
            form.SetGermanCaptions();
        form.LoadLetter(letter.Path);
        form.show();
        const std::string shown =
            MessageShownBy([&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); }).toStdString();
        EXPECT_THAT(shown, testing::MatchesRegex(c.Expected));
        EXPECT_TRUE(form.isVisible()) << c.Expected;
        EXPECT_EQ(form.result(), 0) << c.Expected;
        EXPECT_FALSE(server.WaitForJob(1s).has_value()) << c.Expected;
    }
}

// Saving as PDF gives the pages the printer gets: paper, margins, title and text.
TEST(PrintLetter, SavedLetterHasThePrintedPages)
{
    SKIP_WITHOUT_CUPSD();
    PrivatePrintServer server;
    server.AddDefaultKeepingQueue("Keep");
    const FilledLetter letter;
    const QString saved = letter.Directory.filePath("saved.pdf");

    TPrintPreviewForm printing;
    printing.LoadLetter(letter.Path);
    printing.show();
    QTest::mouseClick(printing.Button1, Qt::LeftButton);
    const auto job = server.WaitForJob(30s);
    ASSERT_TRUE(job.has_value()) << "no job reached the queue";

    TPrintPreviewForm saving;
    saving.SetSaveFileChooser(
        [&saved](QWidget*, const QString&, const QString&, const QString&) { return saved; });
    saving.LoadLetter(letter.Path);
    saving.show();
    QTest::mouseClick(saving.Button3, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(server.WaitForJob(1s).has_value()) << "saving printed";

    const QMap<QString, QString> printedInfo = PdfInfo(job->Document);
    const QMap<QString, QString> savedInfo = PdfInfo(saved);
    for (const char* field : {"Title", "Pages", "Page size"})
        EXPECT_EQ(savedInfo.value(field), printedInfo.value(field)) << field;
    EXPECT_EQ(PdfFirstPageWordBoxes(saved), PdfFirstPageWordBoxes(job->Document));
    EXPECT_EQ(PdfText(saved), PdfText(job->Document));
}

// Enter presses the focused push button; on any other control it prints.
TEST(PrintLetter, EnterPressesTheFocusedButtonElsePrints)
{
    SKIP_WITHOUT_CUPSD();
    PrivatePrintServer server;
    server.AddDefaultKeepingQueue("Keep");
    const FilledLetter letter;

    enum class Outcome { Printed, Saved, Cancelled };
    struct EnterCase {
        const char* Focused;
        Qt::Key Key;
        Outcome Expected;
    };
    const Qt::Key Return = Qt::Key_Return;
    const Qt::Key KeypadEnter = Qt::Key_Enter;
    // An empty name: the focus where the window put it when it opened.
    const EnterCase cases[] = {
        {"", Return, Outcome::Printed},
        {"Button1", Return, Outcome::Printed},
        {"Button1", KeypadEnter, Outcome::Printed},
        {"Button2", Return, Outcome::Cancelled},
        {"Button2", KeypadEnter, Outcome::Cancelled},
        {"RichEdit1", Return, Outcome::Printed},
        {"Button3", Return, Outcome::Saved},
        {"Button3", KeypadEnter, Outcome::Saved},
        {"RichEdit1", Return, Outcome::Printed},
        {"RichEdit1", KeypadEnter, Outcome::Printed},
    };
    for (const EnterCase& c : cases) {
        const std::string row = std::string(c.Focused) + (c.Key == Return ? " Return" : " Enter");
        const QString saved = letter.Directory.filePath("saved.pdf");
        QFile::remove(saved);
        TPrintPreviewForm form;
        form.SetSaveFileChooser(
            [&saved](QWidget*, const QString&, const QString&, const QString&) { return saved; });
        form.LoadLetter(letter.Path);
        form.show();
        QApplication::setActiveWindow(&form);
        if (*c.Focused == 0)
            EXPECT_EQ(QApplication::focusWidget(), form.Button1) << "the first control in tab order";
        else
            form.findChild<QWidget*>(c.Focused)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.Key,
                        c.Key == KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier);

        EXPECT_FALSE(form.isVisible()) << row;
        EXPECT_EQ(form.result(), c.Expected == Outcome::Cancelled ? QDialog::Rejected : QDialog::Accepted)
            << row;
        EXPECT_EQ(QFileInfo::exists(saved), c.Expected == Outcome::Saved) << row;
        if (c.Expected == Outcome::Printed)
            EXPECT_TRUE(server.WaitForJob(30s).has_value()) << row << ": no print job";
        else
            EXPECT_FALSE(server.WaitForJob(1s).has_value()) << row << ": printed";
    }
}

} // namespace
