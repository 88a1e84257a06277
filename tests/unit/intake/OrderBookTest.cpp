// The order book through belmoth-intake's commands, as a vendor uses it over several days.
#include "BookOpening.h"
#include "BookSchema.h"
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProductSettings.h"
#include "RunProgram.h"
#include "Sqlite.h"
#include "StatementXml.h"
#include "TemporaryDirectory.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

unsigned Mode(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A sheet's cells by reference ("P2"): "n" for a number, else the cell's type and its text;
// "formula" for a cell that holds one.
std::map<std::string, std::string> SheetCells(const std::string& file)
{
    QXmlStreamReader xml(
        RunProgramForBytes("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"}));
    std::map<std::string, std::string> cells;
    std::string* cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c") {
            cell = &cells[xml.attributes().value("r").toString().toStdString()];
            const QString type = xml.attributes().value("t").toString();
            *cell = type.isEmpty() ? "n" : type.toStdString();
        } else if (cell && xml.name() == u"f") {
            *cell = "formula";
        } else if (cell && (xml.name() == u"t" || xml.name() == u"v")) {
            *cell += " " + xml.readElementText().toStdString();
        }
    }
    return cells;
}

class OrderBook : public ::testing::Test {
protected:
    std::string Letter(const std::string& name, const TBookLetter& letter)
    {
        return LetterImage(Folder.Path, name, letter.Code());
    }

    TRun Book(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    std::vector<QJsonObject> List(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"list", "--json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TRun run = Book(arguments);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return JsonLines(run.Out);
    }

    TTemporaryDirectory Folder;
    std::string BookPath = Folder.Path + "orders.sqlite";
};

// What the vendor sees of an order or a credit: "id last-name status paid date".
std::vector<std::string> Summary(const std::vector<QJsonObject>& records)
{
    std::vector<std::string> lines;
    for (const QJsonObject& record : records)
        lines.push_back(Field(record, "id") + " " +
                        (Field(record, "source") == "statement" ? Field(record, "reference")
                                                                : Field(record, "last-name")) +
                        " " + Field(record, "payment-status") + " " + Field(record, "paid-eur") + " " +
                        Field(record, "booking-date"));
    return lines;
}

TEST_F(OrderBook, PaymentsAndLettersDaysApartMeetInTheBookAndAStatementTakenTwiceChangesNothing)
{
    // Day 1: the morning's post.
    const TRun day1 = Book({"add", "--json", Letter("1-paid.png", Customer("RF401001", "Paid")),
                            Letter("2-cash.png", Customer("RF153003", "Cash", "cash")),
                            Letter("3-unpaid.png", Customer("RF514004", "Unpaid"))});
    ASSERT_EQ(day1.Status, 0) << day1.Err;
    EXPECT_EQ(day1.Err, "added 3, known 0, flagged 0\n");
    const std::vector<QJsonObject> added = JsonLines(day1.Out);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(Field(added[0], "id"), "1");
    EXPECT_EQ(Field(added[2], "last-name"), "Unpaid");
    EXPECT_EQ(Field(added[2], "check"), "ok");

    // Day 2: the daily statement pays an order of day 1 and one whose letter is still on its way.
    const std::string daily = Folder.Write(
        "daily.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF401001").Identified("D-1", "1")) +
                     EntryXml(CreditXml("35.00", "RF76 2002 A Customer").Identified("D-2", "2")) +
                     EntryXml(CreditXml("20.00", "Rechnung 4711").Identified("D-3", "3")) +
                     EntryXml(CreditXml("35.00", "RF40 1001 and RF76 2002").Identified("D-4", "4"))));
    const TRun pay = Book({"pay", daily});
    ASSERT_EQ(pay.Status, 0) << pay.Err;
    EXPECT_EQ(pay.Err, "entries: 4 added, 0 known\n");
    const TRun payAgain = Book({"pay", daily});
    ASSERT_EQ(payAgain.Status, 0) << payAgain.Err;
    EXPECT_EQ(payAgain.Err, "entries: 0 added, 4 known\n");

    // A statement of another account is refused whole.
    const std::string foreign = Folder.Write(
        "foreign.xml", StatementXml(EntryXml(CreditXml("35.00", "RF51 4004").Identified("F-1", "1")),
                                    "DE02120300000000202051"));
    const TRun refused = Book({"pay", foreign});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("DE02120300000000202051"), std::string::npos) << refused.Err;
    EXPECT_NE(refused.Err.find("nothing was taken into the book"), std::string::npos) << refused.Err;

    EXPECT_EQ(Summary(List()),
              (std::vector<std::string>{"1 Paid paid 35.00 2024-05-21", "2 Cash awaiting-confirmation  ",
                                        "3 Unpaid unpaid  ", "2 RF762002 unknown-payment 35.00 2024-05-21",
                                        "3  unknown-payment 20.00 2024-05-21",
                                        "4 RF401001;RF762002 ambiguous 35.00 2024-05-21"}));

    // Day 3: the waiting credit pays the letter that comes now, and the month's statement
    // repeats a daily entry beside a new one that has only an entry reference.
    const TRun day3 = Book({"add", Letter("4-late.png", Customer("RF762002", "Late"))});
    ASSERT_EQ(day3.Status, 0) << day3.Err;
    const std::string monthly = Folder.Write(
        "monthly.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF401001").Identified("D-1", "1")) +
                     EntryXml(CreditXml("35.00", "RF51 4004").Identified("", "M-5"))));
    const TRun month = Book({"pay", monthly});
    ASSERT_EQ(month.Status, 0) << month.Err;
    EXPECT_EQ(month.Err, "entries: 1 added, 1 known\n");

    EXPECT_EQ(Summary(List()),
              (std::vector<std::string>{"1 Paid paid 35.00 2024-05-21", "2 Cash awaiting-confirmation  ",
                                        "3 Unpaid paid 35.00 2024-05-21", "4 Late paid 35.00 2024-05-21",
                                        "3  unknown-payment 20.00 2024-05-21",
                                        "4 RF401001;RF762002 ambiguous 35.00 2024-05-21"}));
    EXPECT_EQ(Summary(List({"--to-ship"})),
              (std::vector<std::string>{"1 Paid paid 35.00 2024-05-21", "3 Unpaid paid 35.00 2024-05-21",
                                        "4 Late paid 35.00 2024-05-21"}));
}

TEST_F(OrderBook, ACreditUnderAReferenceTwoOrdersShareIsTheFirstOrdersAndOnlyItIsReadyToShip)
{
    ASSERT_EQ(Book({"add", Letter("1.png", Customer("RF401001", "First"))}).Status, 0);
    ASSERT_EQ(Book({"add", Letter("2.png", Customer("RF401001", "Second"))}).Err,
              "added 1, known 0, flagged 1\n");
    const std::string statement = Folder.Write(
        "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "1"))));
    ASSERT_EQ(Book({"pay", statement}).Status, 0);
    EXPECT_EQ(Summary(List()),
              (std::vector<std::string>{"1 First paid 35.00 2024-05-21", "2 Second duplicate  "}));
    EXPECT_EQ(Summary(List({"--to-ship"})), (std::vector<std::string>{"1 First paid 35.00 2024-05-21"}));
}

TEST_F(OrderBook, EntriesWithoutTheBanksReferencesCountOnceAndAReversalOfNoOrderIsListed)
{
    ASSERT_EQ(Book({"add", Letter("1.png", Customer("RF401001", "Paid"))}).Status, 0);
    const std::string statement = Folder.Write(
        "statement.xml",
        StatementXml(EntryXml(CreditXml("10.00", "RF40 1001")) + EntryXml(CreditXml("10.00", "RF40 1001")) +
                     EntryXml(CreditXml("12.00", "Storno 4711").Debit().Reversed()) +
                     EntryXml(CreditXml("99.00", "Miete Mai").Debit()) +
                     EntryXml(CreditXml("7.00", "Erstattung RF76 2002").Debit())));
    const TRun pay = Book({"pay", statement});
    ASSERT_EQ(pay.Status, 0) << pay.Err;
    EXPECT_EQ(pay.Err, "entries: 5 added, 0 known\n");
    const TRun again = Book({"pay", statement});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Err, "entries: 0 added, 5 known\n");
    // A refund naming a reference that no order holds yet is shown, not the vendor's rent.
    EXPECT_EQ(Summary(List()), (std::vector<std::string>{"1 Paid underpaid 20.00 2024-05-21",
                                                         "3  unknown-payment -12.00 2024-05-21",
                                                         "5 RF762002 unknown-payment -7.00 2024-05-21"}));
}

TEST_F(OrderBook, AListedOrderKeepsEveryValueAndTheCsvKeepsLeadingZeros)
{
    TBookLetter letter = Customer("RF401001", "Wei\xc3\x9f-\xc5\x9e"
                                              "ahin");
    letter.FirstName = "=1+2";
    ASSERT_EQ(Book({"add", Letter("a.png", letter)}).Status, 0);
    const std::vector<QJsonObject> records = List();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "last-name"), "Wei\xc3\x9f-\xc5\x9e"
                                              "ahin");
    EXPECT_EQ(Field(records[0], "first-name"), "=1+2");
    EXPECT_EQ(Field(records[0], "zip"), "02826");
    EXPECT_EQ(Field(records[0], "city"), "G\xc3\xb6rlitz");
    EXPECT_EQ(Field(records[0], "shipped"), "");
    EXPECT_EQ(Field(records[0], "language"), "de");
    EXPECT_EQ(records[0].keys().size(), 41);

    const TRun csv = Book({"list"});
    EXPECT_NE(csv.Out.find(",'=1+2,Wei\xc3\x9f-\xc5\x9e"
                           "ahin,Hauptstr. 1,02826,"),
              std::string::npos)
        << csv.Out;
}

// The country as the customer typed it stays; beside it the code it reads as, or none.
TEST_F(OrderBook, ListGivesEachOrdersCountryAsACodeAndNoneWhereItReadsAsNone)
{
    const std::pair<const char*, const char*> countries[] = {
        {"\xc3\x96sterreich", "AT"}, {" U.K. ", "GB"}, {"D", "DE"},
        {"T\xc3\xbcrkiye", "TR"},    {"Atlantis", ""}, {"", ""}};
    std::vector<std::string> arguments = {"add"};
    int number = 0;
    for (const auto& [country, code] : countries) {
        TBookLetter letter =
            Customer("RF" + std::to_string(401001 + number * 10), "C" + std::to_string(number));
        letter.Country = country;
        arguments.push_back(Letter(std::to_string(number++) + ".png", letter));
    }
    ASSERT_EQ(Book(arguments).Status, 0);
    const std::vector<QJsonObject> records = List();
    ASSERT_EQ(records.size(), std::size(countries));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Field(records[i], "country"), countries[i].first);
        EXPECT_EQ(Field(records[i], "country-code"), countries[i].second) << countries[i].first;
    }
}

TEST_F(OrderBook, TheSpreadsheetKeepsTextsAsTypedAmountsAsNumbersAndDatesAsDates)
{
    TBookLetter letter = Customer("RF401001", "M\xc3\xbcller");
    letter.FirstName = "=1+2";
    letter.Zip = "02826";
    ASSERT_EQ(Book({"add", Letter("a.png", letter), Letter("b.png", Customer("RF762002", "Later"))}).Status,
              0);
    const std::string statement = Folder.Write(
        "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "1"))));
    ASSERT_EQ(Book({"pay", statement}).Status, 0);

    const std::string spreadsheet = Folder.Path + "to-ship.xlsx";
    const TRun run = Book({"list", "--to-ship", "--xlsx", spreadsheet});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::map<std::string, std::string> cells = SheetCells(spreadsheet);
    const std::map<std::string, std::string> expected = {{"A1", "inlineStr id"},
                                                         {"P1", "inlineStr zip"},
                                                         {"A2", "inlineStr 1"},
                                                         {"E2", "n 35"},
                                                         {"J2", "inlineStr RF401001"},
                                                         {"L2", "n 45429"},
                                                         {"M2", "inlineStr =1+2"},
                                                         {"N2", "inlineStr M\xc3\xbcller"},
                                                         {"P2", "inlineStr 02826"},
                                                         {"U2", "inlineStr 0049 3581 1"},
                                                         {"AA2", "n 35"},
                                                         {"AB2", "n 45433"}};
    for (const auto& [reference, cell] : expected)
        EXPECT_EQ(cells.count(reference) ? cells.at(reference) : "missing", cell) << reference;
    // The unpaid order is not ready to ship, and an empty shipping date is a blank cell.
    EXPECT_FALSE(cells.contains("A3"));
    EXPECT_FALSE(cells.contains("AE2") && cells.at("AE2") != "n");

    const std::string missing = Folder.Path + "missing/book.xlsx";
    const TRun unwritable = Book({"list", "--xlsx", missing});
    EXPECT_EQ(unwritable.Status, 1);
    EXPECT_EQ(unwritable.Err, Tool + ": " + missing + ": No such file or directory\n");
}

TEST_F(OrderBook, ShipSendsThePaidOrdersCodesOnceAndTheCustomersTextReachesTheKeyProgramAsData)
{
    // The program's own templates lie beside it, and this one is not the program.
    const std::string mailTemplate = Folder.Write(
        "mail.txt", "Subject: Your code\n\nDear <FNAME> <LNAME>, your code: <REGISTRATIONCODE>\n");
    // The key program keeps what it was given and makes a code of the reference.
    const std::string variable = "$" + std::string(ProductSettings::EnvironmentPrefix);
    const std::string keygen =
        Script(Folder, "keygen.sh",
               "printf '%s|%s\\n' \"" + variable + "FIRST_NAME\" \"" + variable + "LANGUAGE\" >> " +
                   Folder.Path + "keygen.log\ncat > " + Folder.Path + "stdin-" + variable +
                   "REFERENCE\necho \"KEY-" + variable + "REFERENCE\"\n");
    const std::string hostile =
        "$(touch " + Folder.Path + "a) `touch " + Folder.Path + "b`; touch " + Folder.Path + "c";
    TBookLetter cash = Customer("RF153003", "Cash", "cash");
    cash.FirstName = hostile;
    cash.Language = "en";
    ASSERT_EQ(Book({"add", Letter("1.png", Customer("RF401001", "Paid")),
                    Letter("2.png", Customer("RF762002", "Unpaid")), Letter("3.png", cash)})
                  .Status,
              0);
    const std::string statement = Folder.Write(
        "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "1"))));
    ASSERT_EQ(Book({"pay", statement}).Status, 0);
    ASSERT_EQ(ConfirmEnvelopes(BookPath), 1);

    // Written first, then handed over by a later run.
    const TRun written = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--all"});
    ASSERT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(written.Out, "1 RF401001 written\n3 RF153003 written\n");
    EXPECT_EQ(Field(List()[0], "written"), Today());
    EXPECT_EQ(Field(List()[0], "shipped"), "");
    EXPECT_EQ(List({"--to-ship"}).size(), 2u);
    TEnvironmentOverride environment;
    environment.Set("SENDMAIL", Script(Folder, "takes.sh", "cat > /dev/null\n"));
    const TRun shipped = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--all", "--send"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    EXPECT_EQ(shipped.Out, "1 RF401001 shipped\n3 RF153003 shipped\n");
    EXPECT_EQ(FileBytes(Folder.Path + "keygen.log"), "A|de\n" + hostile + "|en\n");
    for (const char* ran : {"a", "b", "c"})
        EXPECT_FALSE(std::filesystem::exists(Folder.Path + ran)) << ran;
    EXPECT_EQ(FileBytes(Folder.Path + "stdin-RF401001"), Customer("RF401001", "Paid").Code());
    const std::string mail = FileBytes(Folder.Path + "outbox/RF401001.eml");
    EXPECT_NE(mail.find("KEY-RF401001"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\r\nTo: "), std::string::npos) << mail;
    EXPECT_EQ(Mode(Folder.Path + "outbox/RF401001.eml"), 0600u);
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "outbox/RF153003.eml"));

    const std::vector<QJsonObject> listed = List();
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(Field(listed[0], "shipped"), Today());
    EXPECT_EQ(Field(listed[0], "shipped-by"), "mail");
    EXPECT_EQ(Field(listed[1], "shipped"), "");
    EXPECT_TRUE(List({"--to-ship"}).empty());
    // The key program ran once for each order across both runs.
    EXPECT_EQ(FileBytes(Folder.Path + "keygen.log"), "A|de\n" + hostile + "|en\n");

    // Nothing is shipped twice unless named with --again.
    EXPECT_EQ(Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--all", "--send"}).Out, "");
    const TRun named = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--send", "rf40 1001"});
    EXPECT_EQ(named.Status, 0);
    EXPECT_EQ(named.Out, "");
    EXPECT_NE(named.Err.find("--again"), std::string::npos) << named.Err;
    EXPECT_EQ(
        Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--send", "--again", "RF401001"}).Out,
        "1 RF401001 shipped\n");

    // A key program that fails, and a mail interface that refuses, leave the order unshipped.
    const TRun failed =
        Book({"ship", "--template", mailTemplate, "--keygen", Script(Folder, "fails.sh", "exit 3\n"), "2"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_NE(failed.Err.find("RF762002 is not shipped"), std::string::npos) << failed.Err;
    environment.Set("SENDMAIL", Script(Folder, "refuses.sh", "cat > /dev/null; exit 75\n"));
    EXPECT_EQ(Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--send", "2"}).Status, 1);
    EXPECT_EQ(Field(List()[1], "shipped"), "");
    environment.Set("SENDMAIL", Script(Folder, "takes.sh", "cat > " + Folder.Path + "sent.eml\n"));
    const TRun sent = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--send", "2"});
    EXPECT_EQ(sent.Status, 0) << sent.Err;
    EXPECT_EQ(FileBytes(Folder.Path + "sent.eml"), FileBytes(Folder.Path + "outbox/RF762002.eml"));
    EXPECT_EQ(Field(List()[1], "shipped"), Today());
}

TEST_F(OrderBook, TheSameLetterIsKnownAndAnotherUnderItsReferenceIsKeptAndFlagged)
{
    const std::string first = Letter("first.png", Customer("RF401001", "First"));
    ASSERT_EQ(Book({"add", first}).Status, 0);

    TBookLetter formatOne;
    formatOne.LastName = "Old";
    std::string code = formatOne.Code();
    code.replace(code.find("ORDER 3"), 7, "ORDER 1");
    code.erase(code.find("reference: \nlanguage: de\n"), std::string("reference: \nlanguage: de\n").size());
    const std::string old = LetterImage(Folder.Path, "old.png", code);

    const TRun again =
        Book({"add", "--json", first, Letter("second.png", Customer("RF401001", "Second")), old});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Err, "added 2, known 1, flagged 1\n");
    const std::vector<QJsonObject> added = JsonLines(again.Out);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(Field(added[0], "last-name"), "Second");
    EXPECT_EQ(Field(added[0], "check"), "duplicate");
    EXPECT_EQ(Field(added[1], "last-name"), "Old");
    EXPECT_EQ(Field(added[1], "reference"), "");
    EXPECT_EQ(Field(added[1], "id"), "3");

    const TRun thirdTime = Book({"add", first, old});
    EXPECT_EQ(thirdTime.Err, "added 0, known 2, flagged 0\n");
    EXPECT_EQ(List().size(), 3u);
}

TEST_F(OrderBook, AFileThatIsNoBookOfThisVersionIsRefusedAndLeftAsItIs)
{
    // A book of a version to come: made here, then marked so.
    const std::string newer = Folder.Path + "newer.sqlite";
    ASSERT_EQ(Intake({"add", "--book", newer, Letter("a.png", Customer("RF401001", "New"))}).Status, 0);
    const std::string book = Folder.Write("book.sqlite", FileBytes(newer));
    TSqliteDatabase(newer).Execute("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion() + 1));
    const std::string foreign = Folder.Path + "foreign.sqlite";
    std::ofstream(foreign).close();
    TSqliteDatabase(foreign).Execute("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
    // Another program's database that has no tables yet, only its own version.
    const std::string versioned = Folder.Path + "versioned.sqlite";
    std::ofstream(versioned).close();
    TSqliteDatabase(versioned).Execute("PRAGMA user_version = 7");
    // The start of a real book with the rest of its pages lost.
    const std::string cut = Folder.Write("cut.sqlite", FileBytes(newer).substr(0, 100));
    // Books that lost a table, or hold one of another program's.
    const std::string dropped = Folder.Write("dropped.sqlite", FileBytes(book));
    TSqliteDatabase(dropped).Execute("DROP TABLE entries");
    const std::string added = Folder.Write("added.sqlite", FileBytes(book));
    TSqliteDatabase(added).Execute("CREATE TABLE notes (text TEXT)");
    // Objects the book never makes, each of which would run or be read in its place.
    const auto changed = [&](const std::string& name, const std::string& sql) {
        const std::string path = Folder.Write(name, FileBytes(book));
        TSqliteDatabase(path).Execute(sql);
        return path;
    };
    const std::string trigger =
        changed("trigger.sqlite",
                "CREATE TRIGGER remail AFTER UPDATE ON orders BEGIN UPDATE orders SET shipped = NULL; END");
    const std::string view = changed("view.sqlite", "CREATE VIEW addresses AS SELECT * FROM order_values");
    const std::string index = changed("index.sqlite", "CREATE INDEX orders_by_added ON orders(added)");
    const std::string column = changed("column.sqlite", "ALTER TABLE orders ADD COLUMN note TEXT");
    const std::string lostIndex = changed("lost-index.sqlite", "DROP INDEX orders_by_code");

    struct TCase {
        std::string Path;
        std::string Message;
    } cases[] = {
        {Folder.Write("text.sqlite", "order list\n"), "is not an order book"},
        {Folder.Write("zeros.sqlite", std::string(4096, '\0')), "is not an order book"},
        {cut, "is not an order book"},
        {foreign, "another program's database"},
        {versioned, "another program's database"},
        {newer, "newer version (" + std::to_string(CurrentSchemaVersion() + 1) + ")"},
        {dropped, "is a damaged order book (its table entries is missing)"},
        {added, "is a damaged order book (it holds the table notes, which the book does not make)"},
        {trigger, "is a damaged order book (it holds the trigger remail, which the book does not make)"},
        {view, "is a damaged order book (it holds the view addresses, which the book does not make)"},
        {index, "is a damaged order book (it holds the index orders_by_added, which the book does not make)"},
        {column, "is a damaged order book (its table orders is not as the book makes it)"},
        {lostIndex, "is a damaged order book (its index orders_by_code is missing)"},
    };
    for (const TCase& refused : cases) {
        SCOPED_TRACE(refused.Path);
        const std::string before = FileBytes(refused.Path);
        const std::string statement = Folder.Write("statement.xml", StatementXml(""));
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"list"}, {"pay", statement}, {"add", Folder.Path}}) {
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.begin() + 1, {"--book", refused.Path});
            const TRun run = Intake(arguments);
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Err.rfind(Tool + ": " + refused.Path + " ", 0), 0u) << run.Err;
            EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
            EXPECT_NE(run.Err.find(refused.Message), std::string::npos) << run.Err;
        }
        EXPECT_EQ(FileBytes(refused.Path), before);
    }
}

// list shows an order's values, ship sends to the address its code holds: a book changed by
// hand where they are kept twice would show one customer and mail another.
TEST_F(OrderBook, AnOrderChangedByHandIsNeitherListedNorShipped)
{
    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    const std::string keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    ASSERT_EQ(Book({"add", Letter("a.png", Customer("RF401001", "First", "cash"))}).Status, 0);
    struct TCase {
        const char* Change;
    } cases[] = {
        {"UPDATE order_values SET value = 'thief@example.com' WHERE key = 'email'"},
        {"UPDATE orders SET reference = 'RF762002'"},
    };
    const std::string original = FileBytes(BookPath);
    for (const TCase& change : cases) {
        SCOPED_TRACE(change.Change);
        Folder.Write("orders.sqlite", original);
        TSqliteDatabase(BookPath).Execute(change.Change);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"list"},
              {"ship", "--template", mailTemplate, "--keygen", keygen, "1"}}) {
            const TRun run = Book(command);
            EXPECT_EQ(run.Status, 1) << run.Out;
            EXPECT_EQ(run.Err,
                      Tool + ": " + BookPath +
                          " is a damaged order book (order 1 holds values its order code does not; it "
                          "was changed by hand); it is left as it is\n");
        }
        EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));
    }
}

TEST_F(OrderBook, ADamagedPageStopsEveryCommandThatWouldChangeTheBook)
{
    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    const std::string keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    ASSERT_EQ(Book({"add", Letter("a.png", Customer("RF401001", "First", "cash"))}).Status, 0);
    {
        // The bookings' page, which adding letters never reads, overwritten.
        TSqliteDatabase database(BookPath);
        const long long pageSize = database.QueryNumber("PRAGMA page_size");
        const long long page =
            database.QueryNumber("SELECT rootpage FROM sqlite_schema WHERE name = 'bookings'");
        std::fstream file(BookPath, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp((page - 1) * pageSize);
        file << std::string(static_cast<std::size_t>(pageSize), '\xa5');
    }
    const std::string before = FileBytes(BookPath);
    const std::string statement = Folder.Write("statement.xml", StatementXml(""));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"add", Letter("b.png", Customer("RF762002", "Second"))},
          {"pay", statement},
          {"ship", "--template", mailTemplate, "--keygen", keygen, "1"}}) {
        SCOPED_TRACE(command.front());
        const TRun run = Book(command);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err.rfind(Tool + ": " + BookPath + " is a damaged order book (", 0), 0u) << run.Err;
        EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
        EXPECT_EQ(FileBytes(BookPath), before);
    }
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox"));
    // list checks no page, to stay cheap, but names the book whose page it cannot read.
    const TRun listed = Book({"list"});
    EXPECT_EQ(listed.Status, 1);
    EXPECT_NE(listed.Err.find(std::filesystem::canonical(BookPath).string() + " cannot be read or written"),
              std::string::npos)
        << listed.Err;
}

TEST_F(OrderBook, ABookPathThatIsNoFileIsNamedAndLeftAlone)
{
    const std::string fifo = Folder.Path + "fifo.sqlite";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = Folder.Path + "folder.sqlite";
    std::filesystem::create_directory(folder);
    const std::string statement = Folder.Write("statement.xml", StatementXml(""));
    const std::string letter = Letter("a.png", Customer("RF401001", "First"));
    struct TCase {
        std::string Path;
        std::string Problem;
    } cases[] = {
        {fifo, "is a named pipe (FIFO), not a file"},
        {"/dev/null", "is a device, not a file"},
        {folder, "is a folder, not a file"},
    };
    for (const TCase& refused : cases) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"list"}, {"pay", statement}, {"add", letter}}) {
            SCOPED_TRACE(refused.Path + " " + command.front());
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.begin() + 1, {"--book", refused.Path});
            const TRun run = Intake(arguments);
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Err, Tool + ": " + refused.Path + ": " + refused.Problem + "\n");
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(OrderBook, ListNeverMakesABook)
{
    const std::string mistyped = Folder.Path + "mistyped/orders.sqlite";
    const TRun missing = Intake({"list", "--book", mistyped});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, Tool + ": no order book at " + mistyped + "; add or pay makes one\n");
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "mistyped"));

    const std::string empty = Folder.Write("empty.sqlite", "");
    const TRun nothing = Intake({"list", "--book", empty});
    EXPECT_EQ(nothing.Status, 1);
    EXPECT_EQ(nothing.Err, Tool + ": " + empty + " holds no order book yet; add or pay makes one\n");
    EXPECT_EQ(FileBytes(empty), "");

    // add makes the book at the same path, and list reads it then.
    ASSERT_EQ(Intake({"add", "--book", mistyped, Letter("a.png", Customer("RF401001", "First"))}).Status, 0);
    EXPECT_EQ(Intake({"list", "--book", mistyped}).Status, 0);
}

TEST_F(OrderBook, AMessageIsNamedByItsReferenceOnlyWhenThatIsAValidOne)
{
    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    const std::string keygen =
        Script(Folder, "keygen.sh",
               "echo \"KEY-$" + std::string(ProductSettings::EnvironmentPrefix) + "LAST_NAME\"\n");
    // A letter of format 1 has no reference; its message is named by its id, 1.
    TBookLetter formatOne;
    formatOne.LastName = "Old";
    std::string code = formatOne.Code();
    code.replace(code.find("ORDER 3"), 7, "ORDER 1");
    code.erase(code.find("reference: \nlanguage: de\n"), std::string("reference: \nlanguage: de\n").size());
    ASSERT_EQ(Book({"add", LetterImage(Folder.Path, "old.png", code),
                    Letter("b.png", Customer("1", "Number", "cash")),
                    Letter("c.png", Customer("/../../PWNED", "Escape", "cash")),
                    Letter("d.png", Customer(std::string(302, '7'), "Long", "cash")),
                    Letter("e.png", Customer("RF401001", "Valid", "cash"))})
                  .Status,
              0);
    // Two folders down, so that a reference climbing out of the outbox would land in the test's.
    const std::string outbox = Folder.Path + "deep/outbox";
    std::filesystem::create_directory(Folder.Path + "deep");
    const TRun shipped = Book({"ship", "--outbox", outbox, "--template", mailTemplate, "--keygen", keygen,
                               "1", "2", "3", "4", "5"});
    EXPECT_EQ(shipped.Status, 0) << shipped.Err;
    EXPECT_EQ(shipped.Out, "1 1 written\n2 2 written\n3 3 written\n4 4 written\n5 RF401001 written\n");
    const std::map<std::string, std::string> expected = {{"1.eml", "KEY-Old"},
                                                         {"2.eml", "KEY-Number"},
                                                         {"3.eml", "KEY-Escape"},
                                                         {"4.eml", "KEY-Long"},
                                                         {"RF401001.eml", "KEY-Valid"}};
    std::map<std::string, std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(outbox))
        written[entry.path().filename().string()] = FileBytes(entry.path().string());
    for (const auto& [name, key] : expected)
        EXPECT_NE(written[name].find(key), std::string::npos) << name;
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "PWNED.eml"));
}

TEST_F(OrderBook, TheDefaultBookIsMadeForItsOwnerAloneUnderTheDataFolder)
{
    TEnvironmentOverride environment;
    environment.Set("HOME", Folder.Path + "home");
    environment.Unset("XDG_DATA_HOME");
    ASSERT_EQ(Intake({"add", Letter("h.png", Customer("RF762002", "Home"))}).Status, 0);
    const std::string product = Folder.Path + "home/.local/share/" +
                                std::string(ProductSettings::VendorName) + "/" +
                                std::string(ProductSettings::ShortName);
    EXPECT_EQ(Mode(product), 0700u);
    EXPECT_EQ(Mode(Folder.Path + "home/.local/share"), 0700u);
    EXPECT_EQ(Mode(product + "/orders.sqlite"), 0600u);

    environment.Set("XDG_DATA_HOME", Folder.Path + "data");
    ASSERT_EQ(Intake({"add", Letter("a.png", Customer("RF401001", "Data"))}).Status, 0);
    environment.Unset("HOME");
    const std::vector<QJsonObject> listed = JsonLines(Intake({"list", "--json"}).Out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(Field(listed[0], "last-name"), "Data");
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "data/" + std::string(ProductSettings::VendorName) +
                                        "/" + std::string(ProductSettings::ShortName) + "/orders.sqlite"));
}

TEST_F(OrderBook, AnEntryWithoutTheServicersReferenceIsKnownByWhatItHoldsNeverByItsNumber)
{
    ASSERT_EQ(Book({"add", Letter("1.png", Customer("RF401001", "Anna")),
                    Letter("2.png", Customer("RF762002", "Ben"))})
                  .Status,
              0);
    TEntryXml annas = CreditXml("15.00", "RF40 1001");
    TEntryXml bens = CreditXml("15.00", "RF76 2002");
    bens.Debtor = "Ben";
    const std::string day = Folder.Write("day.xml", StatementXml(EntryXml(annas.Identified("", "1"))));
    // The month's statement numbers the day's entry afresh, and gives Ben's the number Anna's had.
    const std::string month = Folder.Write(
        "month.xml", StatementXml(EntryXml(annas.Identified("", "3")) + EntryXml(bens.Identified("", "1"))));
    EXPECT_EQ(Book({"pay", day}).Err, "entries: 1 added, 0 known\n");
    EXPECT_EQ(Book({"pay", month}).Err, "entries: 1 added, 1 known\n");
    EXPECT_EQ(Summary(List()), (std::vector<std::string>{"1 Anna underpaid 15.00 2024-05-21",
                                                         "2 Ben underpaid 15.00 2024-05-21"}));

    // A book kept before knew such an entry by its number: taking that statement again adds nothing.
    const std::string earlier = Folder.Path + "earlier.sqlite";
    ASSERT_EQ(Intake({"add", "--book", earlier, Letter("3.png", Customer("RF401001", "Anna"))}).Status, 0);
    {
        TSqliteDatabase database(earlier);
        database.Execute("INSERT INTO entries (identity) VALUES ('NtryRef 1 1500 EUR CRDT 2024-05-21')");
    }
    EXPECT_EQ(Intake({"pay", "--book", earlier, day}).Err, "entries: 0 added, 1 known\n");
}

TEST_F(OrderBook, ARefundThatComesBackGivesBackAndLaterCashUnderASharedReferenceWaits)
{
    ASSERT_EQ(Book({"add", Letter("1.png", Customer("RF401001", "Anna")),
                    Letter("2.png", Customer("RF153003", "Cash", "cash")),
                    Letter("3.png", Customer("RF153003", "Later", "cash"))})
                  .Status,
              0);
    const TEntryXml refund = CreditXml("15.00", "Refund RF40 1001").Debit().Identified("S-2", "");
    TEntryXml comesBack = CreditXml("15.00", "Refund RF40 1001").Reversed().Identified("S-3", "");
    const std::string statement = Folder.Write(
        "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "")) +
                                      EntryXml(refund) + EntryXml(comesBack)));
    ASSERT_EQ(Book({"pay", statement}).Status, 0);
    EXPECT_EQ(Summary(List()),
              (std::vector<std::string>{"1 Anna paid 35.00 2024-05-21", "2 Cash awaiting-confirmation  ",
                                        "3 Later duplicate  "}));
    EXPECT_EQ(Summary(List({"--to-ship"})), (std::vector<std::string>{"1 Anna paid 35.00 2024-05-21"}));
    // Counted, the cash ships; the later letter's waits all the same.
    EXPECT_EQ(ConfirmEnvelopes(BookPath), 1);
    EXPECT_EQ(Summary(List({"--to-ship"})),
              (std::vector<std::string>{"1 Anna paid 35.00 2024-05-21", "2 Cash paid 35.00 "}));
}

TEST_F(OrderBook, AnOrderWhoseCodeIsIncompleteOrNotUnderstoodWaitsForTheVendorWhoShipsItByName)
{
    TBookLetter wrongTotal = Customer("RF153003", "Total", "cash");
    wrongTotal.Euro = "36.00";
    const struct {
        const char* Check;
        std::string Code;
    } flagged[] = {
        {"truncated", Customer("RF762002", "Cut", "cash").Code() + "\ntruncated: yes"},
        {"unknown-format", Customer("RF514004", "Odd", "cash").Code() + "\nextra: 1"},
        {"bad-reference", Customer("RF411001", "Digits", "cash").Code()},
        {"total-mismatch", wrongTotal.Code()},
    };
    std::vector<std::string> arguments = {"add", Letter("1.png", Customer("RF401001", "Fine", "cash"))};
    for (std::size_t i = 0; i < std::size(flagged); ++i)
        arguments.push_back(LetterImage(Folder.Path, std::to_string(i + 2) + ".png", flagged[i].Code));
    ASSERT_EQ(Book(arguments).Err, "added 5, known 0, flagged 4\n");
    const std::vector<QJsonObject> listed = List();
    ASSERT_EQ(listed.size(), 5u);
    for (std::size_t i = 0; i < std::size(flagged); ++i) {
        EXPECT_EQ(Field(listed[i + 1], "check"), flagged[i].Check);
        EXPECT_EQ(Field(listed[i + 1], "payment-status"), "awaiting-confirmation") << flagged[i].Check;
    }
    EXPECT_EQ(Summary(List({"--to-ship"})), (std::vector<std::string>{}));
    ASSERT_EQ(ConfirmEnvelopes(BookPath), 5);
    EXPECT_EQ(Summary(List({"--to-ship"})), (std::vector<std::string>{"1 Fine paid 35.00 "}));

    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    const std::string keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    const TRun all = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "--all"});
    EXPECT_EQ(all.Status, 0) << all.Err;
    EXPECT_EQ(all.Out, "1 RF401001 written\n");
    const TRun named = Book({"ship", "--template", mailTemplate, "--keygen", keygen, "2"});
    EXPECT_EQ(named.Status, 0) << named.Err;
    EXPECT_EQ(named.Out, "2 RF762002 written\n");
}

TEST_F(OrderBook, PayCountsWhatRepeatsWithinTheRunAsKnownAndARefusedPayMakesNoBook)
{
    const std::string statement = Folder.Write(
        "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "")) +
                                      EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "")) +
                                      EntryXml(CreditXml("5.00", "RF76 2002"))));
    EXPECT_EQ(Book({"pay", statement, statement}).Err, "entries: 2 added, 4 known\n");
    EXPECT_EQ(Book({"pay", statement}).Err, "entries: 0 added, 3 known\n");

    const std::string fresh = Folder.Path + "fresh/orders.sqlite";
    std::filesystem::create_directory(Folder.Path + "fresh");
    const TRun refused = Intake({"pay", "--book", fresh, statement, Folder.Write("bad.xml", "<Document/>")});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("nothing was taken"), std::string::npos) << refused.Err;
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path + "fresh"));
}

} // namespace
