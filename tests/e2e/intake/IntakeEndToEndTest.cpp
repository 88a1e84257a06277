// The vendor's intake of real letters: customers finish postal orders in the wizard's window
// and save their letters as PDF; the vendor scans the day's post as one PDF file, and one
// letter also as a crooked, noisy photo-like scan, and reads them with belmoth-intake, then
// marks them paid by the bank's statement.
#include "PostalWizardDriver.h"

#include "CreditorReference.h"
#include "EnvironmentOverride.h"
#include "Iban.h"
#include "OrderCodeReading.h"
#include "PdfTools.h"
#include "QrCodeReading.h"
#include "RunProgram.h"
#include "StatementXml.h"

#include <QDate>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// One customer's choices and what the intake must report for them. Payment is a pointer to a
// member, so the table can name a radio button before any form exists; FinishedLetter applies it
// to the running form. The totals are text because the records give them as text.
struct TLetter {
    bool English;
    QRadioButton* TOrderForm::*Payment;
    const char* PaymentKey;
    int Licences;
    const char* LastName;
    const char* TotalEuro;
    const char* TotalDollar;
};

// Both languages and three ways of paying, with names that strain encoding and quoting: Ş and ř
// are not in 1252, and one name holds a comma, quotes and an apostrophe. The totals fit 5.00 plus
// 10.00 euros or 9.95 dollars a licence: for 3 licences 35.00 and 34.85.
const TLetter Letters[] = {
    {false, &TOrderForm::RadioButton15, "wire-transfer", 3, "Şahin-Dvořák", "35.00", "34.85"},
    {false, &TOrderForm::RadioButton13, "cash", 1, "Weiß", "15.00", "14.95"},
    {true, &TOrderForm::RadioButton14, "check", 2, "O'Brien, \"Molly\"", "25.00", "24.90"},
    {true, &TOrderForm::RadioButton15, "wire-transfer", 1, "Smith", "15.00", "14.95"},
};

std::vector<QJsonObject> JsonRecords(const QByteArray& out)
{
    std::vector<QJsonObject> records;
    // One JSON object a line; a closing newline leaves an empty last piece, which is skipped. A
    // line that is no JSON object still counts, as an empty record, so it shows up in the size
    // checks or the field comparisons.
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            records.push_back(QJsonDocument::fromJson(line).object());
    return records;
}

QByteArray Intake(const QStringList& arguments)
{
    return RunProgramForBytes(BELMOTH_INTAKE_PROGRAM, arguments);
}

class IntakeEndToEnd : public PostalWizardDriver {
protected:
    IntakeEndToEnd()
    {
        // CUPS takes a value that begins with a slash as a socket's path. Nothing listens at this
        // one, so the machine's real printers stay out of the tests.
        Environment.Set("CUPS_SERVER",
                        QFile::encodeName(Work.filePath("no-print-server.sock")).toStdString());
    }

    // The letter of one customer's postal order, finished in the window and saved as PDF.
    QString FinishedLetter(const TLetter& letter, const QString& name)
    {
        // A test may finish several letters in one program folder, so these files are deleted
        // before each start; removing one that is not there merely returns false.
        for (const char* file : {"ofde.rtf", "ofeng.rtf", "tag"})
            QFile::remove(QString::fromStdString(Fixture.ProgramDir()) + "/" + file);
        Start(letter.English);
        Click(Form().RadioButton2);
        Next();
        Next();
        TypeLicences(letter.Licences);
        Next();
        Type(Form().Edit1, "Ayşe");
        Type(Form().Edit2, letter.LastName);
        Type(Form().Memo1, "ul. Łódzka 5\nc/o Kowalski");
        Type(Form().Edit6, "90-001");
        Type(Form().Edit5, "Łódź");
        Type(Form().Edit7, "Polska");
        Type(Form().Edit3, "a.sahin@example.org");
        Next();
        // The English wizard has one more page at this point; without this step the clicks below
        // would fall on the wrong page.
        if (letter.English) {
            Click(Form().RadioButton18);
            Next();
        }
        Click(Form().RadioButton5);
        Next();
        Click(Form().*letter.Payment);
        Next();
        Click(Form().RadioButton11);
        Next();
        Next();

        const QString saved = Work.filePath(name);
        FinishAndSaveAsPdf(saved);
        return saved;
    }

    // Uses EXPECT throughout, so one wrong field does not hide the others. toString() gives an
    // empty string for anything but a JSON string, so licences or totals sent as JSON numbers fail
    // here too.
    static void ExpectOrder(const QJsonObject& record, const TLetter& letter)
    {
        SCOPED_TRACE(letter.LastName);
        EXPECT_EQ(record.value("check").toString(), "ok");
        EXPECT_EQ(record.value("product").toString(), "Belmoth");
        EXPECT_EQ(record.value("licences").toString(), QString::number(letter.Licences));
        EXPECT_EQ(record.value("total-eur").toString(), letter.TotalEuro);
        EXPECT_EQ(record.value("total-usd").toString(), letter.TotalDollar);
        EXPECT_EQ(record.value("payment").toString(), letter.PaymentKey);
        EXPECT_EQ(record.value("delivery").toString(), "postal");
        EXPECT_EQ(record.value("order-id").toString(), "T42");
        EXPECT_EQ(record.value("language").toString(), letter.English ? "en" : "de");
        EXPECT_EQ(record.value("date").toString(), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(record.value("first-name").toString(), QString::fromUtf8("Ayşe"));
        EXPECT_EQ(record.value("last-name").toString(), QString::fromUtf8(letter.LastName));
        EXPECT_EQ(record.value("address").toString(), QString::fromUtf8("ul. Łódzka 5\nc/o Kowalski"));
        EXPECT_EQ(record.value("city").toString(), QString::fromUtf8("Łódź"));
        // Each order gets its own reference, so no fixed value can be expected, only a valid one.
        const std::string reference = record.value("reference").toString().toStdString();
        EXPECT_TRUE(IsValidCreditorReference(reference)) << reference;
    }

    QTemporaryDir Work;
    TEnvironmentOverride Environment;
};

TEST_F(IntakeEndToEnd, TheDaysPostInOnePdfGivesExactlyItsOrders)
{
    QStringList letters;
    for (std::size_t i = 0; i < std::size(Letters); ++i)
        letters << FinishedLetter(Letters[i], QString("letter-%1.pdf").arg(i + 1));
    const QString post = Work.filePath("post.pdf");
    // pdfunite takes its last argument as the output and appends the others in order, so the post
    // keeps the order of the table.
    RunProgramForBytes("pdfunite", letters + QStringList{post});

    const std::vector<QJsonObject> records = JsonRecords(Intake({"scan", "--json", post}));
    // Must stop the test on a mismatch: the loop indexes Letters by the record's position.
    ASSERT_EQ(records.size(), std::size(Letters));
    // A set drops duplicates, so it ends as large as the records only if no two references are
    // equal.
    std::set<QString> references;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].value("source").toString(), post + "#" + QString::number(i + 1));
        ExpectOrder(records[i], Letters[i]);
        references.insert(records[i].value("reference").toString());
    }
    EXPECT_EQ(references.size(), records.size()) << "every order has its own reference";
}

TEST_F(IntakeEndToEnd, ACrookedNoisyScanOfALetterGivesItsOrder)
{
    const QString letter = FinishedLetter(Letters[0], "letter.pdf");
    const QStringList pages = PdfPageImages(letter, 200, Work.path());
    ASSERT_EQ(pages.size(), 1);
    const QString scan = Work.filePath("scan.jpg");
    // ImageMagick applies settings to the operators after them, so the white background stands
    // before the rotation that exposes the corners, and attenuate before the noise it weakens. The
    // density repeats the 200 given to PdfPageImages.
    RunProgramForBytes("convert", {pages.front(), "-colorspace", "Gray", "-background", "white", "-rotate",
                                   "2.5", "-attenuate", "0.4", "+noise", "Gaussian", "-units",
                                   "PixelsPerInch", "-density", "200", "-quality", "75", scan});

    const std::vector<QJsonObject> records = JsonRecords(Intake({"scan", "--json", scan}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("source").toString(), scan);
    ExpectOrder(records[0], Letters[0]);
}

// The format is the one the customer's phone shows in the code's first line, the same for
// every vendor; the intake reads it as the format it is, not as a later one it does not know.
TEST_F(IntakeEndToEnd, AWizardsLetterCarriesAnOrderCodeOfFormat4)
{
    const QString letter = FinishedLetter(Letters[2], "letter.pdf");
    const QStringList pages = PdfPageImages(letter, 150, Work.path());
    ASSERT_EQ(pages.size(), 1);
    // One byte a pixel. QImage pads rows to a multiple of 4 bytes, so bytesPerLine is passed along
    // with the width: a row of 1275 pixels takes 1276 bytes.
    const QImage page = QImage(pages.front()).convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::string> orderCodes;
    for (const std::string& code :
         ReadQrCodes(page.constBits(), page.width(), page.height(), static_cast<int>(page.bytesPerLine())))
        if (IsOrderCode(code))
            orderCodes.push_back(code);
    // front() needs an element, hence ASSERT; codes that are not order codes have been left out of
    // the count.
    ASSERT_EQ(orderCodes.size(), 1u);
    EXPECT_EQ(orderCodes.front().substr(0, orderCodes.front().find('\n')), "ORDER-CODE 4");
    const TOrderRecord order = ReadOrderCode(orderCodes.front());
    EXPECT_EQ(order.Format, 4);
    EXPECT_FALSE(order.UnknownFormat);
    EXPECT_EQ(order.Value("language"), "en");
}

TEST_F(IntakeEndToEnd, TheBanksStatementMarksEachLetterByItsReferenceAsCustomersTypeIt)
{
    // The list leaves out Letters[2], so from here on position 2 means Letters[3]; files,
    // references and statuses follow this shorter order.
    const TLetter* const letters[] = {&Letters[0], &Letters[1], &Letters[3]};
    QStringList files;
    for (const TLetter* letter : letters)
        files << FinishedLetter(*letter, QString("letter-%1.pdf").arg(files.size() + 1));
    std::vector<std::string> references;
    for (const QJsonObject& record : JsonRecords(Intake(QStringList{"scan", "--json"} + files)))
        references.push_back(record.value("reference").toString().toStdString());
    ASSERT_EQ(references.size(), 3u);

    // The first customer types the reference as printed, in lower case, with her name; the
    // last one's bank gives it as a structured reference, and he pays too little.
    const QString typed = QString::fromStdString(InGroupsOfFour(references[0])).toLower() + " Ayse Sahin";
    // Letters[0] is paid in full, 35.00 of 35.00; Letters[3] gets 10.00 of its 15.00; Letters[1]
    // has no entry in the statement.
    const std::string statement =
        StatementXml(EntryXml(CreditXml("35.00", typed.toStdString()).Identified("S-1", "")) +
                     EntryXml(CreditXml("10.00", "").Structured(references[2]).Identified("S-2", "")));
    const QString statementFile = Work.filePath("statement.xml");
    QFile file(statementFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(statement));
    // Closed before the intake starts, since the text may still sit in this process's buffer.
    file.close();

    const std::vector<QJsonObject> records =
        JsonRecords(Intake(QStringList{"match", "--json", "--statement", statementFile} + files));
    ASSERT_EQ(records.size(), 3u);
    // Expected status and paid amount by position in letters; the order without an entry has an
    // empty amount, not 0.00.
    const char* const statuses[][2] = {
        {"paid", "35.00"}, {"awaiting-confirmation", ""}, {"underpaid", "10.00"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(letters[i]->LastName);
        ExpectOrder(records[i], *letters[i]);
        EXPECT_EQ(records[i].value("payment-status").toString(), statuses[i][0]);
        EXPECT_EQ(records[i].value("paid-eur").toString(), statuses[i][1]);
    }
}

} // namespace
