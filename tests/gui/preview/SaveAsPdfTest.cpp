#include "TPrintPreviewForm.h"

#include "EnvironmentOverride.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "PdfTools.h"
#include "PrintDocument.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr double PointsPerInch = 72;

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
    SaveAsPdf()
    {
        Environment.Set("HOME", QFile::encodeName(Home.path()).toStdString());
        Environment.Set("XDG_CONFIG_HOME", QFile::encodeName(Home.filePath("config")).toStdString());
        Environment.Set("CUPS_SERVER", BELMOTH_TEST_DATA_DIR "/no-such-print-server.sock");
        const std::string letter = Home.filePath("ofde.tmp").toStdString();
        SaveLines(letter, SplitLines(FillOrderLetter(
                              JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf")),
                              GermanCustomer())));
        Form.LoadLetter(letter);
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
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        QTest::mouseClick(Form.Button3, Qt::LeftButton);
        return shown;
    }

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
    ChosenPath = Home.filePath(QString::fromUtf8("Bestellung für Müller.pdf"));
    EXPECT_EQ(ClickSave(), "");
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    ASSERT_TRUE(QFileInfo::exists(ChosenPath));

    const QString text = PdfText(ChosenPath).simplified();
    for (const char* value : TypedValues)
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value << " missing in:\n"
                                                             << text.toStdString();

    // The pages, margins and title of a printout on the same paper.
    const QPageLayout printout = PageLayoutOf(QPrinterInfo());
    const QRectF page = printout.fullRect(QPageLayout::Point);
    const QRectF printable = printout.paintRect(QPageLayout::Point);
    const QMap<QString, QString> info = PdfInfo(ChosenPath);
    EXPECT_EQ(info.value("Title"), "Belmoth Order Form");
    EXPECT_EQ(info.value("Pages"), "1");
    EXPECT_TRUE(
        info.value("Page size").startsWith(QString("%1 x %2 pts").arg(page.width()).arg(page.height())))
        << info.value("Page size").toStdString();
    const QRectF halfInchInside =
        printable.adjusted(PointsPerInch / 2, PointsPerInch / 2, -PointsPerInch / 2, -PointsPerInch / 2);
    const std::vector<QRectF> words = PdfFirstPageWordBoxes(ChosenPath);
    ASSERT_FALSE(words.empty());
    double left = page.width();
    double top = page.height();
    for (const QRectF& word : words) {
        EXPECT_TRUE(halfInchInside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word))
            << word.x() << "," << word.y() << " outside the half-inch margins";
        left = std::min(left, word.left());
        top = std::min(top, word.top());
    }
    EXPECT_NEAR(left, halfInchInside.left(), 1.0);
    EXPECT_NEAR(top, halfInchInside.top(), 3.0);
}

TEST_F(SaveAsPdf, AFileThatCannotBeWrittenIsNamedAndTheWindowStaysOpen)
{
    QDir(Home.path()).mkdir("folder");
    const QString paths[] = {Home.filePath("no-such-folder/letter.pdf"), Home.filePath("folder")};
    for (const bool german : {false, true}) {
        if (german)
            Form.SetGermanCaptions();
        for (const QString& path : paths) {
            ChosenPath = path;
            const QString shown = ClickSave();
            EXPECT_EQ(shown.toStdString(), (german ? "Die Datei " + path + " konnte nicht geschrieben werden."
                                                   : "The file " + path + " could not be written.")
                                               .toStdString());
            EXPECT_TRUE(Form.isVisible());
            EXPECT_EQ(Form.result(), 0);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(paths[0]));
    EXPECT_TRUE(QFileInfo(paths[1]).isDir());
}

// The dialog starts in the documents folder, else in the home folder, with the name in the
// product's language; cancelling it leaves the window as it was.
TEST_F(SaveAsPdf, ProposesANameInTheDocumentsFolderElseHome)
{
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
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            offered = dialog->selectedFiles();
            mode = dialog->acceptMode();
            dialog->selectFile(chosen);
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
