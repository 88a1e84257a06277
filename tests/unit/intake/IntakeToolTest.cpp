// belmoth-intake as the vendor runs it: scanned pages in, order records out, payments marked
// from the bank's statement, and one line naming the file for anything it cannot read.
#include "IntakeRun.h"
#include "QrPicture.h"
#include "RunProgram.h"
#include "StatementXml.h"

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
    "source,product,licences,total-eur,total-usd,payment,delivery,order-id,reference,language,"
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
    // A byte-order mark is no part of the format: the code is an order of an unknown format.
    CodeImage("4-byte-order-mark.png", "\xef\xbb\xbf" + Order("RF762002", 1, "15.00", "14.95", "Bom"));
    File("notes.txt", "not a scan");

    const TRun run = Intake({"scan", Directory.path().toStdString()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string folder = Directory.path().toStdString();
    EXPECT_EQ(run.Err, folder + "/2-transfer-only.png: no order code\n");
    const std::vector<std::string> records = Lines(run.Out, "\r\n");
    ASSERT_EQ(records.size(), 4u) << run.Out;
    EXPECT_EQ(records[0], CsvHeader);
    const std::string fields = ",Belmoth,3,35.00,34.85,wire-transfer,email,,RF401001,en,2024-05-17,A,"
                               "\"Wei\xc3\x9f, \"\"Gro\xc3\x9f\"\"\",,,,,,,,,,,";
    EXPECT_EQ(records[1], folder + "/1-letter.png" + fields + "ok");
    EXPECT_EQ(records[2], folder + "/3-same-letter-again.tif" + fields + "duplicate");
    EXPECT_EQ(records[3],
              folder + "/4-byte-order-mark.png" +
                  ",Belmoth,1,15.00,14.95,wire-transfer,email,,RF762002,en,2024-05-17,A,Bom,,,,,,,,,,,"
                  "unknown-format");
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
        const char* Check;
    };
    // The refund of entry 6 is all that was booked for the unpaid order.
    const TExpected orders[] = {{"Paid", "paid", "35.00", "2024-05-20", "ok"},
                                {"Underpaid", "underpaid", "10.00", "2024-05-20", "ok"},
                                {"Overpaid", "overpaid", "25.00", "2024-05-21", "ok"},
                                {"Unpaid", "unpaid", "-25.00", "2024-05-21", "ok"},
                                {"Wrong check digits", "unpaid", "", "", "bad-reference"}};
    for (std::size_t i = 0; i < std::size(orders); ++i) {
        SCOPED_TRACE(orders[i].LastName);
        EXPECT_EQ(records[i].value("source").toString().toStdString(), files[i]);
        EXPECT_EQ(records[i].value("last-name").toString(), orders[i].LastName);
        EXPECT_EQ(records[i].value("check").toString(), orders[i].Check);
        EXPECT_EQ(records[i].value("payment-status").toString(), orders[i].Status);
        EXPECT_EQ(records[i].value("paid-eur").toString(), orders[i].Paid);
        EXPECT_EQ(records[i].value("booking-date").toString(), orders[i].Date);
    }
    struct TUnknown {
        const char* Debtor;
        const char* Remittance;
        const char* Paid;
        const char* Reference;
    };
    const TUnknown unknown[] = {{"Hans \"Hansi\" M\xc3\xbcller", "Rechnung 4711, M\xc3\xbcller", "50.00", ""},
                                {"John Smith", "", "", "RF514004"},
                                {"Eve Wrong", "", "15.00", ""}};
    for (std::size_t i = 0; i < std::size(unknown); ++i) {
        const QJsonObject& record = records[std::size(orders) + i];
        SCOPED_TRACE(unknown[i].Debtor);
        EXPECT_EQ(record.value("source").toString(), "statement");
        EXPECT_EQ(record.value("reference").toString(), unknown[i].Reference);
        EXPECT_EQ(record.value("check").toString(), "");
        EXPECT_EQ(record.value("payment-status").toString(), "unknown-payment");
        EXPECT_EQ(record.value("debtor").toString(), QString::fromUtf8(unknown[i].Debtor));
        EXPECT_EQ(record.value("remittance").toString(), QString::fromUtf8(unknown[i].Remittance));
        EXPECT_EQ(record.value("paid-eur").toString(), unknown[i].Paid);
        EXPECT_EQ(record.value("booking-date").toString(), "2024-05-21");
        EXPECT_EQ(record.keys().size(), 29);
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

TEST_F(IntakeTool, AStatementThatCannotBeReadLeavesNoRecordThatWouldReadAsUnpaid)
{
    const std::string good = CodeImage("good.png", Order("RF401001", 3, "35.00", "34.85", "Good"));
    const std::string notCamt = File("payments.xml", "<Document><BkToCstmrDbtCdtNtfctn/></Document>");
    const std::string statement = File("statement.xml", QByteArray::fromStdString(StatementXml("")));
    const TRun run = Intake({"match", "--statement", statement, "--statement", notCamt, good});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, notCamt + ": is not a camt.053 bank statement (its namespace is \"\")\n");
    EXPECT_EQ(run.Out, "");
}

// Orders as customers send them, and the statements a vendor might be handed: each case
// with the records and exit status it must give. RF401001168 begins with the valid
// RF401001; the cash order is paid inside its letter; one code claims 0.01 for 100 licences
// with its reference in lower case, and one repeats the first order's reference so.
struct THostileCase {
    const char* Name;
    std::vector<std::string> Statements;
    int Status;
    std::vector<std::string> Records;
    // What the one line on standard error holds; no line when empty.
    std::string Message;
};

const TEntryXml PaysThree = CreditXml("35.00", "").Structured("RF401001").Identified("S-1", "1");
const TEntryXml PaysPrefix = CreditXml("15.00", "RF40 1001 168 Carol").Identified("S-2", "2");
const TEntryXml PaysOther = CreditXml("15.00", "rf76 2002").Identified("", "3");
const TEntryXml PaysClaims = CreditXml("10.00", "RF15 3003 Belmoth").Identified("S-4", "4");
const TEntryXml PaysNone = CreditXml("20.00", "Rechnung 4711").Identified("S-5", "5");
const std::string CleanDay = EntryXml(PaysThree) + EntryXml(PaysPrefix) + EntryXml(PaysOther) +
                             EntryXml(PaysClaims) + EntryXml(PaysNone);
const std::vector<std::string> CleanRecords = {"Three ok paid 35.00",
                                               "Prefix ok paid 15.00",
                                               "Other ok paid 15.00",
                                               "Cash ok awaiting-confirmation ",
                                               "Claims total-mismatch underpaid 10.00",
                                               "Again duplicate duplicate ",
                                               "statement unknown-payment  20.00"};

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::vector<THostileCase> HostileCases()
{
    return {
        {"a clean day", {StatementXml(CleanDay)}, 0, CleanRecords, ""},
        {"entries listed twice, in one statement and in the next",
         {StatementXml(CleanDay + EntryXml(PaysThree)),
          StatementXml(EntryXml(PaysThree) + EntryXml(PaysOther))},
         0,
         CleanRecords,
         ""},
        {"a reversal and a refund",
         {StatementXml(CleanDay),
          StatementXml(
              EntryXml(
                  CreditXml("35.00", "").Structured("rf40 1001").Debit().Reversed().Identified("S-6", "")) +
              EntryXml(CreditXml("5.00", "Refund RF76 2002").Debit().Identified("S-7", "")))},
         0,
         {"Three ok unpaid 0.00", "Prefix ok paid 15.00", "Other ok underpaid 10.00",
          "Cash ok awaiting-confirmation ", "Claims total-mismatch underpaid 10.00",
          "Again duplicate duplicate ", "statement unknown-payment  20.00"},
         ""},
        {"a credit naming two orders",
         {StatementXml(EntryXml(CreditXml("30.00", "RF76 2002 and RF40 1001 168")))},
         0,
         {"Three ok unpaid ", "Prefix ok unpaid ", "Other ok unpaid ", "Cash ok awaiting-confirmation ",
          "Claims total-mismatch unpaid ", "Again duplicate duplicate ",
          "statement ambiguous RF762002;RF401001168 30.00"},
         ""},
        {"a reference that begins with another order's",
         {StatementXml(EntryXml(PaysPrefix))},
         0,
         {"Three ok unpaid ", "Prefix ok paid 15.00", "Other ok unpaid ", "Cash ok awaiting-confirmation ",
          "Claims total-mismatch unpaid ", "Again duplicate duplicate "},
         ""},
        {"entries without the bank's references: one statement taken twice adds nothing, two alike in it "
         "count twice",
         {StatementXml(EntryXml(CreditXml("5.00", "RF76 2002")) + EntryXml(CreditXml("5.00", "RF76 2002"))),
          StatementXml(EntryXml(CreditXml("5.00", "RF76 2002")) + EntryXml(CreditXml("5.00", "RF76 2002")))},
         0,
         {"Three ok unpaid ", "Prefix ok unpaid ", "Other ok underpaid 10.00",
          "Cash ok awaiting-confirmation ", "Claims total-mismatch unpaid ", "Again duplicate duplicate "},
         ""},
        {"references joined to a name or to another by punctuation",
         {StatementXml(EntryXml(CreditXml("15.00", "RF40 1001 168-Carol")) +
                       EntryXml(CreditXml("30.00", "RF40 1001 168,RF40 1001")))},
         0,
         {"Three ok unpaid ", "Prefix ok paid 15.00", "Other ok unpaid ", "Cash ok awaiting-confirmation ",
          "Claims total-mismatch unpaid ", "Again duplicate duplicate ",
          "statement ambiguous RF401001168;RF401001 30.00"},
         ""},
        {"a reversal that names no order is listed, the vendor's own debit is not",
         {StatementXml(CleanDay +
                       EntryXml(CreditXml("12.00", "Storno 4711").Debit().Reversed().Identified("S-8", "")) +
                       EntryXml(CreditXml("99.00", "Miete Mai").Debit().Identified("S-9", "")))},
         0,
         {"Three ok paid 35.00", "Prefix ok paid 15.00", "Other ok paid 15.00",
          "Cash ok awaiting-confirmation ", "Claims total-mismatch underpaid 10.00",
          "Again duplicate duplicate ", "statement unknown-payment  20.00",
          "statement unknown-payment  -12.00"},
         ""},
        {"a statement naming two accounts, the vendor's last",
         {[] {
             std::string xml = StatementXml(CleanDay, "DE89370400440532013000");
             const std::string vendors =
                 "<Acct><Id><IBAN>" + std::string(ProductSettings::Iban) + "</IBAN></Id></Acct>";
             return xml.insert(xml.find("</Acct>") + 7, vendors);
         }()},
         1,
         {},
         "names more than one account in one statement"},
        {"an intraday report's statement inside a statement's document",
         {[] {
             std::string xml = StatementXml(CleanDay);
             return xml.replace(xml.find("<BkToCstmrStmt>"), 15,
                                "<BkToCstmrStmt xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.08\">");
         }()},
         1,
         {},
         "has the element BkToCstmrStmt in another namespace than its document's"},
        {"another account's statement",
         {StatementXml(CleanDay), StatementXml(CleanDay, "DE89370400440532013000")},
         1,
         {},
         "is a statement of the account DE89370400440532013000, not of the vendor's account " +
             std::string(ProductSettings::Iban)},
        {"amounts that add up past any sum",
         {StatementXml(Repeated(EntryXml(CreditXml("999999999999999.99", "RF401001")), 100))},
         1,
         {},
         "add up"},
        {"an amount with absurd digits",
         {StatementXml(EntryXml(CreditXml("1" + Repeated("0", 40), "RF401001")))},
         1,
         {},
         "has a booked entry without a readable amount"},
        {"an intraday report in a statement's clothes",
         {StatementXml(CleanDay, std::string(ProductSettings::Iban),
                       "urn:iso:std:iso:20022:tech:xsd:camt.052.001.08")},
         1,
         {},
         "is not a camt.053 bank statement"},
    };
}

// "<last name> <check> <payment status> <paid>" for an order, "statement <payment status>
// <references> <paid>" for a booking that paid none.
std::vector<std::string> Summaries(const std::string& out)
{
    std::vector<std::string> summaries;
    for (const QJsonObject& record : JsonRecords(out)) {
        const auto value = [&record](const char* key) { return record.value(key).toString().toStdString(); };
        if (value("source") == "statement")
            summaries.push_back("statement " + value("payment-status") + " " + value("reference") + " " +
                                value("paid-eur"));
        else
            summaries.push_back(value("last-name") + " " + value("check") + " " + value("payment-status") +
                                " " + value("paid-eur"));
    }
    return summaries;
}

TEST_F(IntakeTool, HostileStatementsGiveTheirRecordsAndExitStatus)
{
    const auto cash = [](std::string code) { return code.replace(code.find("wire-transfer"), 13, "cash"); };
    const std::vector<std::string> letters = {
        CodeImage("a.png", Order("RF401001", 3, "35.00", "34.85", "Three")),
        CodeImage("b.png", Order("RF401001168", 1, "15.00", "14.95", "Prefix")),
        CodeImage("c.png", Order("RF762002", 1, "15.00", "14.95", "Other")),
        CodeImage("d.png", cash(Order("RF514004", 1, "15.00", "14.95", "Cash"))),
        CodeImage("e.png", Order("rf15 3003", 100, "0.01", "0.01", "Claims")),
        CodeImage("f.png", Order("rf40 1001", 3, "35.00", "34.85", "Again")),
    };
    for (const THostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> arguments = {"match", "--json"};
        for (std::size_t i = 0; i < c.Statements.size(); ++i)
            arguments.insert(arguments.end(),
                             {"--statement", File("s" + std::to_string(i) + ".xml",
                                                  QByteArray::fromStdString(c.Statements[i]))});
        arguments.insert(arguments.end(), letters.begin(), letters.end());
        const TRun run = Intake(arguments);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_EQ(Summaries(run.Out), c.Records);
        const std::vector<std::string> messages = Lines(run.Err);
        ASSERT_EQ(messages.size(), c.Message.empty() ? 0u : 1u) << run.Err;
        if (!c.Message.empty()) {
            EXPECT_NE(messages[0].find(c.Message), std::string::npos) << messages[0];
        }
    }
}

TEST_F(IntakeTool, TheCsvStartsNoFormulaWhileJsonKeepsTheValues)
{
    std::string order = Order("RF401001", 3, "35.00", "34.85", "=HYPERLINK(\"http://x.example\")");
    order.replace(order.find("phone: "), 7, "phone: +48 42 000");
    const std::string letter = CodeImage("a.png", order);
    const std::vector<std::string> records = Lines(Intake({"scan", letter}).Out, "\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[1].find(",\"'=HYPERLINK(\"\"http://x.example\"\")\",,,,,,,'+48 42 000,"),
              std::string::npos)
        << records[1];
    const std::vector<QJsonObject> json = JsonRecords(Intake({"scan", "--json", letter}).Out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].value("last-name").toString(), "=HYPERLINK(\"http://x.example\")");
    EXPECT_EQ(json[0].value("phone").toString(), "+48 42 000");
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

TEST(IntakeCommandLine, AWrongCommandLineSaysWhatIsWrongBeforeTheUsage)
{
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Reason;
    };
    const TCase wrong[] = {
        {{},
         "no command: scan, match, add, pay, list, ship, remind, envelope, assign, settle, cancel, correct, "
         "report, export, erase, backup or restore"},
        {{"scan"}, "no file or folder to read"},
        {{"match", "a.pdf"}, "match needs a statement: --statement STATEMENT.xml"},
        {{"match", "--statement", "s.xml"}, "no file or folder to read"},
        {{"match", "a.pdf", "--statement"}, "--statement needs a file after it"},
        {{"scan", "--statement", "s.xml", "a.pdf"}, "--statement belongs to match, not to scan"},
        {{"scan", "--csv", "a.pdf"}, "unknown option \"--csv\""},
        {{"print", "a.pdf"},
         "unknown command \"print\": scan, match, add, pay, list, ship, remind, envelope, assign, settle, "
         "cancel, correct, report, export, erase, backup or restore"},
        {{"add", "--book"}, "--book needs a file after it"},
        {{"scan", "--book", "b.sqlite", "a.pdf"}, "unknown option \"--book\""},
        {{"add", "--to-ship", "a.pdf"}, "unknown option \"--to-ship\""},
        {{"pay", "--book", "b.sqlite"}, "pay needs a statement: STATEMENT.xml"},
        {{"pay", "--json", "s.xml"}, "unknown option \"--json\""},
        {{"list", "a.pdf"}, "list reads no file: \"a.pdf\""},
        {{"list", "--xlsx"}, "--xlsx needs a file after it"},
        {{"list", "--json", "--xlsx", "a.xlsx"}, "--json and --xlsx exclude each other"},
        {{"add", "--xlsx", "a.xlsx", "a.pdf"}, "unknown option \"--xlsx\""},
        {{"ship", "RF401001"}, "ship needs the registration-code program: --keygen PROGRAM"},
        {{"ship", "--keygen", "k"}, "ship needs the orders: references or ids, or --all"},
        {{"ship", "--keygen", "k", "--all", "1"}, "ship needs the orders: references or ids, or --all"},
        {{"ship", "--keygen", "k", "--all", "--again"}, "--again ships named orders again, not --all"},
        {{"ship", "--keygen"}, "--keygen needs a value after it"},
        {{"list", "--send"}, "unknown option \"--send\""},
        // An empty name is no file, not the default one.
        {{"add", "--book", "", "a.pdf"}, "--book needs a file after it"},
        {{"list", "--xlsx", ""}, "--xlsx needs a file after it"},
        {{"ship", "--keygen", "k", "--outbox", "", "--all"}, "--outbox needs a value after it"},
        {{"ship", "--keygen", "k", "--template", "", "--all"}, "--template needs a value after it"},
        {{"match", "--statement", "", "a.pdf"}, "--statement needs a file after it"},
        // What a command line holds is shown on the message's one line, as names are.
        {{"scan", "--a\nb\xff", "a.pdf"},
         "unknown option \"--a\xe2\x90\x8a"
         "b\xc3\xbf\""},
        {{"list", "x\r\ny"}, "list reads no file: \"x\xe2\x90\x8d\xe2\x90\x8ay\""},
        // Options are long and given whole: no bundled letters, no empty value after "=".
        {{"scan", "-abc", "a.pdf"}, "unknown option \"-abc\""},
        {{"scan", "-j", "a.pdf"}, "unknown option \"-j\""},
        {{"add", "--book=", "a.pdf"}, "--book needs a file after it"},
        {{"scan", "--json=yes", "a.pdf"}, "--json takes no value"},
        {{"ship", "--send", "--keygen", "k", "--bogus", "--outbox", "", "1"}, "unknown option \"--bogus\""},
    };
    for (const TCase& c : wrong) {
        SCOPED_TRACE(c.Reason);
        const TRun run = Intake(c.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind(Tool + ": " + c.Reason + "\nUsage: " + Tool + " scan", 0), 0u) << run.Err;
    }
    const TRun help = Intake({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: " + Tool + " scan", 0), 0u);
}

TEST(IntakeCommandLine, EachCommandsHelpShowsItsOwnUsageAndOptions)
{
    struct TCase {
        std::string Command;
        std::vector<std::string> Options;
        std::vector<std::string> Foreign;
    };
    const TCase commands[] = {
        {"scan", {"--json"}, {"--book", "--statement"}},
        {"match", {"--json", "--statement STATEMENT.xml"}, {"--book"}},
        {"add", {"--book FILE", "--json"}, {"--statement", "--xlsx"}},
        {"pay", {"--book FILE"}, {"--json"}},
        {"list", {"--book FILE", "--to-ship", "--json", "--xlsx FILE"}, {"--send"}},
        {"ship",
         {"--book FILE", "--keygen PROGRAM", "--outbox FOLDER", "--template FILE", "--send", "--again",
          "--all"},
         {"--json"}},
    };
    for (const TCase& c : commands) {
        SCOPED_TRACE(c.Command);
        const TRun help = Intake({c.Command, "--help"});
        EXPECT_EQ(help.Status, 0);
        EXPECT_EQ(help.Err, "");
        EXPECT_EQ(help.Out.rfind("Usage: " + Tool + " " + c.Command + " ", 0), 0u) << help.Out;
        EXPECT_EQ(help.Out.find(Tool + " scan", 0) == std::string::npos, c.Command != "scan") << help.Out;
        for (const std::string& option : c.Options)
            EXPECT_NE(help.Out.find("\n  " + option + " "), std::string::npos) << option << "\n" << help.Out;
        for (const std::string& option : c.Foreign)
            EXPECT_EQ(help.Out.find("  " + option), std::string::npos) << option << "\n" << help.Out;
    }
    // Among other arguments --help is an option the command does not have.
    EXPECT_EQ(Intake({"scan", "--help", "a.pdf"}).Status, 2);
}

} // namespace
