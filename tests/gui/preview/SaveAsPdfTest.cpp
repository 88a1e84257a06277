/*
 * Drives the preview's Button3 from the click to the finished PDF, and checks the text, paper and
 * margins in the file, the messages for failed saves, the proposed name and the choice of paper.
 * The fixture fills the order letter template, loads it into the form and puts a lambda in place
 * of the save dialog. A test sets ChosenPath, clicks, and then reads the message, the form's state
 * and the file. Two plain tests call SaveFailureReason and LocalePageLayout directly, and the last
 * one goes through the real QFileDialog.
 */
#include "TPrintPreviewForm.h"

#include "EnvironmentOverride.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "PdfTools.h"
#include "LocalePaper.h"
#include "ModalWatcher.h"
#include "PrintDocument.h"
#include "SaveFailure.h"
#include "SilentPrintServer.h"
#include "Text1252.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr double PointsPerInch = 72;

// The fields from the names down to InfoLines appear again in TypedValues, which the PDF's text is
// searched for, so a change to one of them has to be made in both places. Umlauts, ß and an
// apostrophe are among them so that a wrong encoding anywhere between template and PDF shows up as
// a missing value.
TOrderLetterValues GermanCustomer()
{
    TOrderLetterValues values;
    values.FirstName = "Jürgen";
    values.LastName = "Weiß";
    values.AddressLines = {"Grüner Weg 5", "Hinterhaus"};
    values.State = "Nordrhein-Westfalen";
    values.Email = "juergen@example.org";
    values.City = "Köln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Phone = "0221 12345";
    values.Fax = "0221 12346";
    values.CommentLines = {"Bitte schnell liefern, grüß"};
    values.WhereFound = "Zeitschrift";
    values.InfoLines = {"c't 4/2024"};
    values.Date = "01.02.2024";
    values.Licences = 3;
    values.OrderId = "A1B2C3";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.PriceEuro = "35 Euro";
    return values;
}

// What the customer typed, as the letter should read it back.
const char* const TypedValues[] = {"Jürgen",
                                   "Weiß",
                                   "Grüner Weg 5",
                                   "Hinterhaus",
                                   "Nordrhein-Westfalen",
                                   "juergen@example.org",
                                   "Köln",
                                   "50667",
                                   "Deutschland",
                                   "0221 12345",
                                   "0221 12346",
                                   "Bitte schnell liefern, grüß",
                                   "Zeitschrift",
                                   "c't 4/2024"};

// A preview of the filled German letter in a home of its own, without a printer; the save
// dialog is replaced by one that answers with ChosenPath and records what it was asked.
class SaveAsPdf : public ::testing::Test {
protected:
    // The members exist before this body runs, so Form is already constructed when the variables
    // are set; they are in place before the letter is loaded and the window shown.
    SaveAsPdf()
    {
        Environment.Set("HOME", QFile::encodeName(Home.path()).toStdString());
        // Moving the configuration folder as well keeps the user's own desktop settings out of the
        // test, which expects the documents folder at Home/Documents.
        Environment.Set("XDG_CONFIG_HOME", QFile::encodeName(Home.filePath("config")).toStdString());
        Environment.Set("CUPS_SERVER", BELMOTH_TEST_DATA_DIR "/no-such-print-server.sock");
        // The template is joined into one text for filling and split into lines again for saving,
        // because the form loads its letter from a file path.
        const std::string letter = Home.filePath("ofde.tmp").toStdString();
        SaveLines(letter, SplitLines(FillOrderLetter(
                              JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf")),
                              GermanCustomer())));
        Form.LoadLetter(letter);
        // The lambda reads ChosenPath at the moment of the click, not when it is installed, so a
        // test can change the path between clicks. A path left empty acts like a cancelled dialog.
        Form.SetSaveFileChooser([this](QWidget* parent, const QString& caption, const QString& proposedPath,
                                       const QString& filter) {
            EXPECT_EQ(parent, &Form);
            AskedCaption = caption;
            ProposedPath = proposedPath;
            Filter = filter;
            return ChosenPath;
        });
        Form.show();
    }

    // The text of the message box that Save as PDF opens, empty when none opens.
    QString ClickSave()
    {
        return MessageShownBy([this] { QTest::mouseClick(Form.Button3, Qt::LeftButton); });
    }

    // Declared first and so destroyed last: the folder outlives the form that works in it.
    QTemporaryDir Home;
    TEnvironmentOverride Environment;
    TPrintPreviewForm Form;
    QString ChosenPath;
    QString AskedCaption;
    QString ProposedPath;
    QString Filter;
};

TEST_F(SaveAsPdf, WritesTheLetterWithEverythingTheCustomerTyped)
{
    // Spaces and an umlaut in the name check that the path itself survives the way to the file
    // system.
    ChosenPath = Home.filePath(QString::fromUtf8("Bestellung für Müller.pdf"));
    EXPECT_EQ(ClickSave(), "");
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    ASSERT_TRUE(QFileInfo::exists(ChosenPath));

    // simplified() turns line breaks and runs of blanks into single spaces, so a comment that
    // wraps in the letter is still found as one string.
    const QString text = PdfText(ChosenPath).simplified();
    for (const char* value : TypedValues)
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value << " missing in:\n"
                                                             << text.toStdString();

    // The paper of the customer's country, all of it printable, the half-inch margins, and the
    // product's title.
    const QRectF page(0, 0, 8.5 * PointsPerInch, 11 * PointsPerInch);
    const QRectF printable = page;
    const QMap<QString, QString> info = PdfInfo(ChosenPath);
    EXPECT_EQ(info.value("Title"), "Belmoth Order Form");
    EXPECT_EQ(info.value("Pages"), "1");
    // 8.5 and 11 inches at 72 points give "612 x 792 pts". Only the start is compared because a
    // paper name may follow in parentheses.
    EXPECT_TRUE(
        info.value("Page size").startsWith(QString("%1 x %2 pts").arg(page.width()).arg(page.height())))
        << info.value("Page size").toStdString();
    // Half an inch is 36 points, so the words must lie between 36 and 576 across and between 36
    // and 756 down.
    const QRectF halfInchInside =
        printable.adjusted(PointsPerInch / 2, PointsPerInch / 2, -PointsPerInch / 2, -PointsPerInch / 2);
    const std::vector<QRectF> words = PdfFirstPageWordBoxes(ChosenPath);
    ASSERT_FALSE(words.empty());
    // Both minimums start at the far edge of the page, so the first word inside it already lowers
    // them.
    double left = page.width();
    double top = page.height();
    for (const QRectF& word : words) {
        // Half a point of slack on each side absorbs rounding in the reported boxes: a word
        // starting at 35.6 still passes, one at 35.4 does not.
        EXPECT_TRUE(halfInchInside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word))
            << word.x() << "," << word.y() << " outside the half-inch margins";
        left = std::min(left, word.left());
        top = std::min(top, word.top());
    }
    // The loop above only proves that no word crosses the margins. These two checks prove that the
    // text also begins at them: the leftmost word within 35 to 37 points, the topmost within 33 to
    // 39.
    EXPECT_NEAR(left, halfInchInside.left(), 1.0);
    EXPECT_NEAR(top, halfInchInside.top(), 3.0);
}

TEST_F(SaveAsPdf, AFileThatCannotBeWrittenIsNamedAndTheWindowStaysOpen)
{
    QDir(Home.path()).mkdir("folder");
    // The first path lies in a folder that is never created; the second is the folder made just
    // above, which cannot be opened as a file.
    const QString paths[] = {Home.filePath("no-such-folder/letter.pdf"), Home.filePath("folder")};
    for (const bool german : {false, true}) {
        // Both rounds use the same form, so the English round has to come first: the captions are
        // switched once and not switched back.
        if (german)
            Form.SetGermanCaptions();
        for (const QString& path : paths) {
            ChosenPath = path;
            const QString shown = ClickSave();
            const bool missingFolder = path == paths[0];
            const QString reason =
                german ? (missingFolder ? "Der Ordner existiert nicht."
                                        : "Unter diesem Namen gibt es bereits einen Ordner.")
                       : (missingFolder ? "The folder does not exist." : "A folder of that name exists.");
            EXPECT_EQ(shown.toStdString(),
                      ((german ? "Die Datei " + path + " konnte nicht geschrieben werden. "
                               : "The file " + path + " could not be written. ") +
                       reason)
                          .toStdString());
            // A failed save must leave the dialog open, so that the customer can pick another
            // place; the following rounds click the same window again.
            EXPECT_TRUE(Form.isVisible());
            EXPECT_EQ(Form.result(), 0);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(paths[0]));
    EXPECT_TRUE(QFileInfo(paths[1]).isDir());
    // Hidden entries are listed too, since a temporary file with a leading dot would otherwise go
    // unnoticed, here and in the home folder below.
    EXPECT_EQ(QDir(Home.filePath("folder")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(QDir(Home.path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList())
        << "no half-written file stays behind";
}

// Every reason a save can fail for that the customer can do something about, in the page's
// language; anything else in the system's own words.
TEST(SaveFailureReason, NamesTheReasonInThePagesLanguage)
{
    // Codes that mean the same to the customer share a text: ENOSPC with EDQUOT, EACCES with
    // EPERM, ENOENT with ENOTDIR.
    const struct {
        int Error;
        const char* English;
        const char* German;
    } cases[] = {
        {ENOSPC, "There is not enough free space on the disk.",
         "Auf dem Datenträger ist nicht genug Platz frei."},
        {EDQUOT, "There is not enough free space on the disk.",
         "Auf dem Datenträger ist nicht genug Platz frei."},
        {EACCES, "You are not allowed to write to this folder.",
         "Sie haben keine Berechtigung, in diesen Ordner zu schreiben."},
        {EPERM, "You are not allowed to write to this folder.",
         "Sie haben keine Berechtigung, in diesen Ordner zu schreiben."},
        {EROFS, "The disk is read-only.", "Der Datenträger ist schreibgeschützt."},
        {ENOENT, "The folder does not exist.", "Der Ordner existiert nicht."},
        {ENOTDIR, "The folder does not exist.", "Der Ordner existiert nicht."},
        {EISDIR, "A folder of that name exists.", "Unter diesem Namen gibt es bereits einen Ordner."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQString(SaveFailureReason(c.Error, false)), QString::fromUtf8(c.English)) << c.Error;
        EXPECT_EQ(ToQString(SaveFailureReason(c.Error, true)), QString::fromUtf8(c.German)) << c.Error;
    }
    // EIO is not in the table, so the system's text is used with a full stop added, even though
    // German is asked for. strerror() answers in the locale's encoding, hence fromLocal8Bit.
    EXPECT_EQ(SaveFailureReason(EIO, true), FromQString(QString::fromLocal8Bit(std::strerror(EIO))) + ".");
}

// The paper follows the customer's country: Letter where it is the usual paper, A4 elsewhere.
TEST(LocalePaper, LetterWhereTheCountryUsesItElseA4)
{
    // English stands on both sides, with the United States and the United Kingdom, and Canada
    // appears with two languages, so a choice made by language instead of country fails. The C
    // locale names no country and gets A4.
    const struct {
        QLocale Locale;
        QPageSize::PageSizeId Paper;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::French, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::Chile), QPageSize::Letter},
        {QLocale(QLocale::Filipino, QLocale::Philippines), QPageSize::Letter},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::Australia), QPageSize::A4},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QPageSize::A4},
        {QLocale(QLocale::Japanese, QLocale::Japan), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const auto& c : cases) {
        const QPageLayout layout = LocalePageLayout(c.Locale);
        EXPECT_EQ(layout.pageSize().id(), c.Paper) << c.Locale.name().toStdString();
        EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
        // The layout adds no margins of its own; the half-inch ones are measured on the words of a
        // saved letter in the fixture test above.
        EXPECT_EQ(layout.margins(), QMarginsF());
    }
}

// Saving needs no printer: a print server that never answers is not even asked, and the PDF is
// on the paper of the customer's country.
TEST_F(SaveAsPdf, TheSilentPrintServerIsNotAskedAndTheLocaleGivesThePaper)
{
    SilentPrintServer server;
    ASSERT_TRUE(server.Listening());
    // Replaces the address set by the fixture, before the first click.
    Environment.Set("CUPS_SERVER", server.Address());
    const struct {
        QLocale Locale;
        const char* PageSize;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "595 x 842 pts (A4)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "612 x 792 pts (letter)"},
    };
    for (const auto& c : cases) {
        // A default-constructed QLocale is a copy of the current default. The default holds for
        // the whole process, so it is put back after each save to keep it from reaching other
        // tests.
        const QLocale before;
        QLocale::setDefault(c.Locale);
        // The locale's name, such as de_DE, gives each round a file of its own, so the second
        // check cannot read the first PDF.
        ChosenPath = Home.filePath(c.Locale.name() + ".pdf");
        // The successful save of the round before closed the window, and it must be open again to
        // take the click.
        Form.show();
        EXPECT_EQ(ClickSave(), "");
        QLocale::setDefault(before);
        EXPECT_EQ(PdfInfo(ChosenPath).value("Page size").toStdString(), c.PageSize);
    }
    EXPECT_EQ(server.ConnectionsMade(), 0);
}

// The dialog starts in the documents folder, else in the home folder, with the name in the
// product's language; cancelling it leaves the window as it was.
TEST_F(SaveAsPdf, ProposesANameInTheDocumentsFolderElseHome)
{
    // ChosenPath is still empty, so this click and the next one count as cancelled. There is no
    // Documents folder yet, which makes the home folder the proposed place.
    ClickSave();
    EXPECT_EQ(AskedCaption, "Save as PDF");
    EXPECT_EQ(ProposedPath, Home.filePath("Belmoth-Order.pdf"));
    EXPECT_EQ(Filter, "PDF files (*.pdf)");

    QDir(Home.path()).mkdir("Documents");
    Form.SetGermanCaptions();
    ClickSave();
    EXPECT_EQ(AskedCaption, "Als PDF speichern");
    EXPECT_EQ(ProposedPath, Home.filePath("Documents/Belmoth-Bestellung.pdf"));
    EXPECT_EQ(Filter, "PDF-Dateien (*.pdf)");

    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.result(), 0);
    EXPECT_TRUE(QDir(Home.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// Without a replacement the standard save dialog asks, starting on the proposed file.
TEST(SaveAsPdfDialog, TheStandardSaveDialogAsksWhere)
{
    QTemporaryDir home;
    TEnvironmentOverride environment;
    environment.Set("HOME", QFile::encodeName(home.path()).toStdString());
    environment.Set("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")).toStdString());
    environment.Set("CUPS_SERVER", BELMOTH_TEST_DATA_DIR "/no-such-print-server.sock");
    TPrintPreviewForm form;
    form.LoadLetter(std::string(BELMOTH_TEST_DATA_DIR) + "/rtf/wordpad-style.rtf");
    form.show();
    const QString chosen = home.filePath("chosen.pdf");
    QStringList offered;
    // Starts as the opposite of what is expected, so the check below fails if no dialog was found.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // Has to be queued before the click: the modal dialog runs its own event loop inside
    // mouseClick, and the timer fires there. Without it the click would not return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            offered = dialog->selectedFiles();
            mode = dialog->acceptMode();
            dialog->selectFile(chosen);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(offered, QStringList{home.filePath("Belmoth-Order.pdf")});
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
