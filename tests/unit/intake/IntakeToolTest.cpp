// belmoth-intake as the vendor runs it: scanned pages in, order records out, payments marked
// from the bank's statement, and one line naming the file for anything it cannot read.
#include "IntakeRun.h"
#include "QrPicture.h"
#include "RunProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string DataDir = BELMOTH_TEST_DATA_DIR;
const std::string Statement = DataDir + "/camt053/statement.xml";
const std::string CsvHeader =
    "source,product,licences,total-eur,total-usd,payment,delivery,order-id,reference,"
    "date,first-name,last-name,address,zip,city,state,country,email,phone,fax,"
    "comments,info,check";

std::vector<QJsonObject> JsonRecords(const std::string& out)
{
    std::vector<QJsonObject> records;
    for (const std::string& line : Lines(out))
        records.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return records;
}

class IntakeTool : public ::testing::Test {
protected:
    // A scanned page holding the code, its modules three pixels wide, as a scanner saves it.
    std::string CodeImage(const std::string& name, const std::string& code,
                          TQrCharacterSet characterSet = TQrCharacterSet::Utf8Designator)
    {
        const std::string png = QrPng(code, characterSet, 40);
        QImage image = QImage::fromData(QByteArray::fromStdString(png));
        image = image.scaled(image.size() * 3);
        const QString path = Directory.filePath(QString::fromStdString(name));
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }

    std::string File(const std::string& name, const QByteArray& bytes)
    {
        const QString path = Directory.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    QTemporaryDir Directory;
};

TEST_F(IntakeTool, ScanWritesARecordForEveryOrderCodeAndNamesPagesWithout)
{
    const std::string order = Order("RF401001", 3, "35.00", "34.85", "Wei\xc3\x9f, \"Gro\xc3\x9f\"");
    CodeImage("1-letter.png", order);
    CodeImage("2-transfer-only.png",
              "BCD\n002\n1\nSCT\nCOBADEFFXXX\nQuorvane\nDE89370400440532013000\nEUR35.00",
              TQrCharacterSet::InText);
    CodeImage("3-same-letter-again.tif", order);
    File("notes.txt", "not a scan");

    const TRun run = Intake({"scan", Directory.path().toStdString()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string folder = Directory.path().toStdString();
    EXPECT_EQ(run.Err, folder + "/2-transfer-only.png: no order code\n");
    const std::vector<std::string> records = Lines(run.Out, "\r\n");
    ASSERT_EQ(records.size(), 3u) << run.Out;
    EXPECT_EQ(records[0], CsvHeader);
    const std::string fields = ",Belmoth,3,35.00,34.85,wire-transfer,email,,RF401001,2024-05-17,A,"
                               "\"Wei\xc3\x9f, \"\"Gro\xc3\x9f\"\"\",,,,,,,,,,,";
    EXPECT_EQ(records[1], folder + "/1-letter.png" + fields + "ok");
    EXPECT_EQ(records[2], folder + "/3-same-letter-again.tif" + fields + "duplicate");
}

TEST_F(IntakeTool, MatchMarksEveryOrderByTheStatementAndListsUnknownCredits)
{
    const std::vector<std::string> files = {
        CodeImage("a.png", Order("RF401001", 3, "35.00", "34.85", "Paid")),
        CodeImage("b.png", Order("RF762002", 1, "15.00", "14.95", "Underpaid")),
        CodeImage("c.png", Order("RF153003", 1, "23.95", "23.90", "Overpaid")),
        CodeImage("d.png", Order("RF514004", 2, "25.00", "24.90", "Unpaid")),
        CodeImage("e.png", Order("RF995005", 1, "15.00", "14.95", "Wrong check digits")),
    };
    std::vector<std::string> arguments = {"match", "--json", "--statement", Statement};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const TRun run = Intake(arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err,
              Statement + ": a credit of 25.00 USD booked 2024-05-21 is not in euros; listed, not matched\n");

    const std::vector<QJsonObject> records = JsonRecords(run.Out);
    ASSERT_EQ(records.size(), 8u) << run.Out;
    struct TExpected {
        const char* LastName;
        const char* Status;
        const char* Paid;
        const char* Date;
    };
    const TExpected orders[] = {{"Paid", "paid", "35.00", "2024-05-20"},
                                {"Underpaid", "underpaid", "10.00", "2024-05-20"},
                                {"Overpaid", "overpaid", "25.00", "2024-05-21"},
                                {"Unpaid", "unpaid", "", ""},
                                {"Wrong check digits", "unpaid", "", ""}};
    for (std::size_t i = 0; i < std::size(orders); ++i) {
        SCOPED_TRACE(orders[i].LastName);
        EXPECT_EQ(records[i].value("source").toString().toStdString(), files[i]);
        EXPECT_EQ(records[i].value("last-name").toString(), orders[i].LastName);
        EXPECT_EQ(records[i].value("check").toString(), "ok");
        EXPECT_EQ(records[i].value("payment-status").toString(), orders[i].Status);
        EXPECT_EQ(records[i].value("paid-eur").toString(), orders[i].Paid);
        EXPECT_EQ(records[i].value("booking-date").toString(), orders[i].Date);
    }
    struct TUnknown {
        const char* Debtor;
        const char* Remittance;
        const char* Paid;
    };
    const TUnknown unknown[] = {{"Hans \"Hansi\" M\xc3\xbcller", "Rechnung 4711, M\xc3\xbcller", "50.00"},
                                {"John Smith", "", ""},
                                {"Eve Wrong", "", "15.00"}};
    for (std::size_t i = 0; i < std::size(unknown); ++i) {
        const QJsonObject& record = records[std::size(orders) + i];
        SCOPED_TRACE(unknown[i].Debtor);
        EXPECT_EQ(record.value("source").toString(), "statement");
        EXPECT_EQ(record.value("reference").toString(), "");
        EXPECT_EQ(record.value("check").toString(), "");
        EXPECT_EQ(record.value("payment-status").toString(), "unknown-payment");
        EXPECT_EQ(record.value("debtor").toString(), QString::fromUtf8(unknown[i].Debtor));
        EXPECT_EQ(record.value("remittance").toString(), QString::fromUtf8(unknown[i].Remittance));
        EXPECT_EQ(record.value("paid-eur").toString(), unknown[i].Paid);
        EXPECT_EQ(record.value("booking-date").toString(), "2024-05-21");
        EXPECT_EQ(record.keys().size(), 28);
    }
}

TEST_F(IntakeTool, EachUnreadableFileGetsOneLineNamingItAndTheRestIsStillRead)
{
    const std::string blank = DataDir + "/intake/blank.pdf";
    const std::string encrypted = Directory.filePath("encrypted.pdf").toStdString();
    RunProgramForBytes("qpdf", {"--encrypt", "customer", "vendor", "256", "--", QString::fromStdString(blank),
                                QString::fromStdString(encrypted)});
    QFile blankFile(QString::fromStdString(blank));
    ASSERT_TRUE(blankFile.open(QIODevice::ReadOnly));
    const QByteArray blankBytes = blankFile.readAll();

    struct TBadCase {
        std::string File;
        std::string Reason;
    };
    const TBadCase cases[] = {
        {File("damaged.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 9 0 R"),
         "is not a PDF file that can be read"},
        {File("cut.pdf", blankBytes.left(blankBytes.size() / 3)), "is not a PDF file that can be read"},
        {encrypted, "is an encrypted PDF file that needs a password"},
        {File("letter.png", "Sehr geehrte Damen und Herren"), "is neither a PDF file nor an image"},
        {DataDir + "/intake/huge.png", "is an image of 100000 x 100000 pixels, more than the 64 million"},
        {Directory.filePath("missing.png").toStdString(), "no such file or folder"},
    };
    const std::string good = CodeImage("good.png", Order("RF401001", 3, "35.00", "34.85", "Good"));
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.File);
        const TRun run = Intake({"scan", c.File, good});
        EXPECT_EQ(run.Status, 1);
        const std::vector<std::string> lines = Lines(run.Err);
        ASSERT_EQ(lines.size(), 1u) << run.Err;
        EXPECT_EQ(lines[0].rfind(c.File + ": " + c.Reason, 0), 0u) << lines[0];
        EXPECT_EQ(Lines(run.Out, "\r\n").size(), 2u) << run.Out;
    }
}

TEST_F(IntakeTool, AStatementThatCannotBeReadLeavesThePaymentsEmpty)
{
    const std::string good = CodeImage("good.png", Order("RF401001", 3, "35.00", "34.85", "Good"));
    const std::string notCamt = File("payments.xml", "<Document><BkToCstmrDbtCdtNtfctn/></Document>");
    const TRun run = Intake({"match", "--statement", notCamt, good});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, notCamt + ": is not a camt.053 bank statement\n");
    const std::vector<std::string> records = Lines(run.Out, "\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], CsvHeader + ",payment-status,paid-eur,booking-date,debtor,remittance");
    EXPECT_TRUE(records[1].ends_with(",ok,,,,,")) << records[1];
}

TEST_F(IntakeTool, APageWithoutCodesIsNamedWithItsNumber)
{
    const std::string blank = DataDir + "/intake/blank.pdf";
    const TRun run = Intake({"scan", blank});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, blank + "#1: no order code\n");
    EXPECT_EQ(run.Out, CsvHeader + "\r\n");
}

TEST_F(IntakeTool, OnATerminalTheProgressCountsPagesReadOfPagesFoundBesideTheMessages)
{
    const std::string blank = DataDir + "/intake/blank.pdf";
    const std::string good = CodeImage("good.png", Order("RF401001", 3, "35.00", "34.85", "Good"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunIntakeTool({"scan", good, blank}, out, err, true), 0);
    EXPECT_EQ(err.str(), "\rread 1 of 1 pages\r\x1b[K" + blank + "#1: no order code\n\rread 2 of 2 pages\n");
}

TEST(IntakeCommandLine, AWrongCommandLineShowsTheUsage)
{
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"scan"},
        {"match", "a.pdf"},
        {"match", "--statement", "s.xml"},
        {"scan", "--statement", "s.xml", "a.pdf"},
        {"match", "--statement", "s.xml", "--statement", "t.xml", "a.pdf"},
        {"scan", "--csv", "a.pdf"},
        {"print", "a.pdf"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        const TRun run = Intake(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("Usage: belmoth-intake scan", 0), 0u);
    }
    const TRun help = Intake({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: belmoth-intake scan", 0), 0u);
}

} // namespace
