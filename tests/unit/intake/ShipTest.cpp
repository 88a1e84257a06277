// ship's refusals and failures, each of which must leave the order unshipped and the customer
// unmailed, or, once the message is out, keep the order from being mailed again by itself.
#include "BookOpening.h"
#include "BookSchema.h"
#include "ShipFixture.h"
#include "Sqlite.h"
#include "StatementXml.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

// The template is tried before anything is done for an order: no key, no mail and not even the
// outbox folder, whether the orders are named or taken by --all.
TEST_F(Ship, ATemplateThatMakesNoMessageStopsTheRunBeforeAnyKeyProgramRuns)
{
    AddOrders({CashOrder("RF401001", "First"), CashOrder("RF762002", "Second")});
    const std::string fifo = Folder.Path + "fifo.txt";
    // Nothing writes to this pipe, so a plain open for reading would wait for ever, and /dev/zero
    // below would be read without end. Both have to be turned down by their kind, not by their
    // contents.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(Folder.Path + "folder");
    struct TCase {
        std::string Path;
        std::string Reason;
    } cases[] = {
        {Folder.Path + "missing.txt", ": no such file or folder"},
        {Folder.Path + "folder", ": is a folder, not a file"},
        {fifo, ": is a named pipe (FIFO), not a file"},
        {"/dev/zero", ": is a device, not a file"},
        {Folder.Write("long.txt", "Subject: Code\n\n" + std::string(64 * 1024, 'x')),
         ": is longer than 64 KiB"},
        {Folder.Write("latin1.txt", "Subject: Ihr Schl\xfcssel\n\n<REGISTRATIONCODE>\n"), ": is not UTF-8"},
        {Folder.Write("no-subject.txt", "Your code: <REGISTRATIONCODE>\n"),
         ": does not start with a line \"Subject: ...\""},
    };
    for (const TCase& refused : cases) {
        SCOPED_TRACE(refused.Path);
        for (const std::vector<std::string>& names : {std::vector<std::string>{"1", "2"}, {"--all"}}) {
            const TRun run = ShipOrders(names, refused.Path);
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Err, Tool + ": the mail template " + refused.Path + refused.Reason +
                                   "; nothing was shipped\n");
            EXPECT_EQ(run.Out, "");
        }
    }
    EXPECT_EQ(Log("keygen.log"), "");
    EXPECT_EQ(Log("sent.log"), "");
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox"));
    EXPECT_EQ(Listed({"--to-ship"}).size(), 2u);

    // A template of just the bound is taken.
    const std::string subject = "Subject: Code\n\n";
    // "Subject: Code" and two line breaks are 15 bytes, so 65521 more make exactly 65536. long.txt
    // above has those 15 on top of 65536 and is refused.
    const std::string full = Folder.Write("full.txt", subject + std::string(64 * 1024 - subject.size(), 'x'));
    EXPECT_EQ(ShipOrders({"1"}, full).Out, "1 RF401001 shipped\n");
}

// The names are settled before the first order ships: of "3" and "99" the first is a good name,
// yet order 3 stays unshipped because 99 means nothing.
TEST_F(Ship, NamesThatMeanNoOrderOrSeveralShipNothing)
{
    // The second letter under RF401001 is another order, flagged duplicate.
    AddOrders(
        {CashOrder("RF401001", "First"), CashOrder("RF401001", "Second"), CashOrder("RF762002", "Third")});
    struct TCase {
        // Names as typed: "rf40 1001" finds the orders of RF401001 in spite of its small letters
        // and its space, and the message repeats it unchanged.
        std::vector<std::string> Names;
        std::string Message;
    } cases[] = {
        {{"RF401001"}, Tool + ": RF401001 names several orders; name the one meant by its id\n"},
        {{"rf40 1001", "3"}, Tool + ": rf40 1001 names several orders; name the one meant by its id\n"},
        {{"RF999"}, Tool + ": RF999 names no order in the book\n"},
        {{"3", "99"}, Tool + ": 99 names no order in the book\n"},
        {{"0"}, Tool + ": 0 names no order in the book\n"},
    };
    for (const TCase& refused : cases) {
        SCOPED_TRACE(refused.Names.front());
        const TRun run = ShipOrders(refused.Names);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, refused.Message);
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(Log("keygen.log"), "");
    EXPECT_EQ(Log("sent.log"), "");
    // Named by its id, the later order is shipped, under its id's name.
    EXPECT_EQ(ShipOrders({"2"}).Out, "2 2 shipped\n");
}

// A refused address leaves no trace on its order: no file in the outbox, no date and no hand-over
// waiting to be confirmed. So it stays among the orders to ship.
TEST_F(Ship, AMessageThatCannotBeComposedLeavesTheOrderUnshippedAndFreeToShipAndTheOthersGoOn)
{
    std::string code = CashOrder("RF401001", "First");
    code.replace(code.find("a@example.com"), 13, "root@127.0.0.1");
    AddOrders({code, CashOrder("RF762002", "Second")});
    const TRun run = ShipOrders({"--all"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, Tool + ": RF401001 is not shipped: the customer's e-mail address "
                              "\"root@127.0.0.1\" is not one plain address (name@example.org)\n");
    EXPECT_EQ(run.Out, "2 RF762002 shipped\n");
    EXPECT_EQ(Log("sent.log").find("First"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(Field(listed[0], "shipped"), "");
    EXPECT_EQ(Field(listed[0], "written"), "");
    EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), "");
    EXPECT_EQ(Listed({"--to-ship"}).size(), 1u);
}

// A hand-over needs two proofs, the message read to its end and an exit with status 0, and each
// failing program lacks one. A failure leaves the order as it was, so the four cases can use order
// 1 again and again.
TEST_F(Ship, OnlyAMailProgramThatReadTheWholeMessageAndSucceededShipsTheOrder)
{
    AddOrders({CashOrder("RF401001", "First"), CashOrder("RF762002", "Second")});
    struct TCase {
        // A pipe can hold a short message that nobody reads, so the tool cannot go by its own
        // writing having succeeded. Nor is status 0 enough: the first two programs end with it,
        // having read nothing or 10 bytes.
        const char* Body;
        std::string Reason;
    } cases[] = {
        {"exit 0\n", "ended without reading the whole message"},
        {"head -c 10 > /dev/null\n", "ended without reading the whole message"},
        {"cat > /dev/null; exit 75\n", "refused the message (exit status 75)"},
        {"cat > /dev/null; kill -9 $$\n", "refused the message (signal 9)"},
    };
    for (const TCase& failing : cases) {
        SCOPED_TRACE(failing.Body);
        const std::string program = Script(Folder, "failing.sh", failing.Body);
        Environment.Set("SENDMAIL", program);
        const TRun run = ShipOrders({"1"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, Tool + ": RF401001 is not shipped: " + program + " " + failing.Reason + "\n");
        const std::vector<QJsonObject> listed = Listed();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(Field(listed[0], "shipped"), "");
        // Certainly not sent, so it waits for nobody.
        EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), "");
    }
    // A message larger than a pipe holds, taken whole.
    const std::string large =
        Folder.Write("large.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n" + std::string(63 * 1024, 'y'));
    Environment.Set("SENDMAIL", Script(Folder, "takes.sh", "cat > " + Folder.Path + "sent.eml\n"));
    const TRun taken = ShipOrders({"2"}, large);
    EXPECT_EQ(taken.Status, 0) << taken.Err;
    EXPECT_EQ(FileBytes(Folder.Path + "sent.eml"), FileBytes(Folder.Path + "outbox/RF762002.eml"));
    // The template stays under its bound of 64 KiB while the message made from it is larger. A
    // Linux pipe holds 64 KiB by default, so the tool has to go on writing while the program
    // reads.
    EXPECT_GT(FileBytes(Folder.Path + "sent.eml").size(), 64u * 1024);
}

// Once the message is out but the book cannot note it, shipping again could mail the customer
// twice. So the order leaves the list to ship and waits until the vendor names it with --again.
TEST_F(Ship, AnOrderHandedOverButNotMarkedWaitsForTheVendorsAgain)
{
    AddOrders({CashOrder("RF401001", "First"), CashOrder("RF762002", "Second")});
    // The mail program takes the message, and then the book refuses every change to an order.
    Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh",
                                       "cat >> " + Folder.Path + "sent.log\nsqlite3 " + BookPath +
                                           " \"CREATE TRIGGER refuse BEFORE UPDATE ON orders BEGIN "
                                           "SELECT RAISE(FAIL, 'disk full'); END\"\n"));
    // The mail program changes the book while the tool waits for it, which works only if the tool
    // holds no write lock at that moment. The trigger then refuses the update of order 1, and as
    // later orders would meet the same refusal, the run stops.
    const TRun run = ShipOrders({"--all"});
    const std::string message = Folder.Path + "outbox/RF401001.eml";
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
              Tool + ": RF401001 is not shipped: its message " + message +
                  " was handed over, but the book cannot note it shipped (the book " +
                  std::filesystem::canonical(BookPath).string() +
                  " cannot be read or written: disk full); list shows it waiting, --again ships it again\n" +
                  Tool + ": the run stops there: no later order is shipped\n");
    EXPECT_EQ(run.Out, "");
    // The temporary closes its connection at the end of the statement, before the tool opens the
    // book again.
    TSqliteDatabase(BookPath).Execute("DROP TRIGGER refuse");
    Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat >> " + Folder.Path + "sent.log\n"));

    std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), message);
    EXPECT_EQ(Field(listed[0], "shipped"), "");
    // Order 1 is missing here though it has no shipping date: its unconfirmed hand-over keeps it
    // out, and so out of the reach of --all.
    const std::vector<QJsonObject> toShip = Listed({"--to-ship"});
    ASSERT_EQ(toShip.size(), 1u);
    EXPECT_EQ(Field(toShip[0], "id"), "2");

    // Neither --all nor its name alone mails the customer a second time.
    EXPECT_EQ(ShipOrders({"--all"}).Out, "2 RF762002 shipped\n");
    const TRun named = ShipOrders({"1"});
    EXPECT_EQ(named.Status, 0);
    EXPECT_EQ(named.Out, "");
    EXPECT_EQ(named.Err, "1: its message " + message + " was handed over on " + Today() +
                             ", but that it was taken is not known; --again ships it again\n");
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\n");

    // Again, the message written is handed over: the customer never gets a second code.
    const std::string sent = Log("sent.log");
    EXPECT_EQ(ShipOrders({"--again", "1"}).Out, "1 RF401001 shipped\n");
    listed = Listed();
    EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), "");
    EXPECT_EQ(Field(listed[0], "shipped"), Today());
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\n");
    EXPECT_EQ(Log("sent.log"), sent + FileBytes(message));
}

// The bank undoes two payments in the middle of a run. --all picks its orders at the start, so the
// tool has to look at an order again before its code is made and once more before the hand-over.
TEST_F(Ship, APaymentTakenBackWhileAllRunsStopsThatOrder)
{
    AddOrders({Customer("RF401001", "First").Code(), Customer("RF762002", "Second").Code(),
               CashOrder("RF153003", "Third")});
    const std::string paid = Folder.Write(
        "paid.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF401001").Identified("P-1", "1")) +
                     EntryXml(CreditXml("35.00", "").Structured("RF762002").Identified("P-2", "2"))));
    ASSERT_EQ(Book({"pay", paid}).Status, 0);
    // While the first order's code is made, the bank takes back both payments.
    const std::string takenBack = Folder.Write(
        "taken-back.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF401001").Identified("T-1", "1").Debit()) +
                     EntryXml(CreditXml("35.00", "").Structured("RF762002").Identified("T-2", "2").Debit())));
    // Asked for the key of RF401001, the script first runs the tool a second time on the same book
    // and then prints KEY. That second process has to write, so the run must not keep the book
    // locked while a key program works.
    Keygen = Script(Folder, "keygen.sh",
                    "echo \"$BELMOTH_REFERENCE\" >> " + Folder.Path + "keygen.log\n" +
                        "[ \"$BELMOTH_REFERENCE\" = RF401001 ] && " + BELMOTH_INTAKE_PROGRAM +
                        " pay --book " + BookPath + " " + takenBack + " 2> /dev/null\necho KEY\n");
    const TRun run = ShipOrders({"--all"});
    // An order that is no longer ready is not an error of the run: the status stays 0 and order 3
    // still goes out.
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "3 RF153003 shipped\n");
    EXPECT_EQ(run.Err, "RF401001: no longer ready to ship; not shipped\n"
                       "RF762002: no longer ready to ship; not shipped\n");
    // Order 1 lost its payment while its code was being made, so it is stopped after that. Order 2
    // is stopped before, and no code is made for it.
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF153003\n");
    EXPECT_EQ(Log("sent.log").find("RF401001"), std::string::npos);
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_GE(listed.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Field(listed[i], "shipped"), "");
        EXPECT_EQ(Field(listed[i], "unconfirmed-mail"), "");
    }
}

// The third order's own payment stands throughout, so looking at the payment again is not enough:
// the second look has to take in cancelling and the twin as well.
TEST_F(Ship, AnOrderCancelledOrOvertakenByItsTwinWhileAllRunsIsNotShipped)
{
    // The third letter is a later twin of the second; of the two only the third is paid, so it
    // is ready when the run begins. While the first order's code is made, another process
    // cancels the third, or pays the second, whose twin then waits for the vendor.
    const std::string paid = Folder.Write(
        "paid.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF401001").Identified("P-1", "1")) +
                     EntryXml(CreditXml("35.00", "").Structured("RF153003").Identified("P-3", "3"))));
    const std::string twinPaid = Folder.Write(
        "twin-paid.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF762002").Identified("P-2", "2"))));
    struct TCase {
        std::string Name;
        std::string Meanwhile;
    } cases[] = {
        {"cancelled", "cancel --book " + BookPath + " --reason withdrawn 3"},
        {"its earlier twin paid", "pay --book " + BookPath + " " + twinPaid},
    };
    for (const TCase& meanwhile : cases) {
        SCOPED_TRACE(meanwhile.Name);
        // The -wal and -shm files go with the book, or SQLite would find the old book's log beside
        // the new one. remove_all takes files and folders alike, and a path that does not exist is
        // no error, such as the outbox in the first case.
        for (const std::string& left :
             {BookPath, BookPath + "-wal", BookPath + "-shm", Folder.Path + "outbox",
              Folder.Path + "keygen.log", Folder.Path + "sent.log"})
            std::filesystem::remove_all(left);
        AddOrders({Customer("RF401001", "First").Code(), Customer("RF762002", "Twin").Code(),
                   Customer("RF153003", "Twin").Code()});
        ASSERT_EQ(Book({"pay", paid}).Status, 0);
        // Orders 1 and 3. Order 3 has to be ready at the start, or the test would not show that
        // the run dropped it.
        ASSERT_EQ(Listed({"--to-ship"}).size(), 2u);
        Keygen = Script(Folder, "keygen.sh",
                        "echo \"$BELMOTH_REFERENCE\" >> " + Folder.Path + "keygen.log\n" +
                            "[ \"$BELMOTH_REFERENCE\" = RF401001 ] && " + BELMOTH_INTAKE_PROGRAM + " " +
                            meanwhile.Meanwhile + " > /dev/null 2>&1\necho KEY\n");
        const TRun run = ShipOrders({"--all"});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, "1 RF401001 shipped\n");
        EXPECT_EQ(run.Err, "RF153003: no longer ready to ship; not shipped\n");
        EXPECT_EQ(Log("keygen.log"), "RF401001\n");
        EXPECT_EQ(Log("sent.log").find("RF153003"), std::string::npos);
        const std::vector<QJsonObject> listed = Listed();
        ASSERT_GE(listed.size(), 3u);
        EXPECT_EQ(Field(listed[2], "shipped"), "");
        EXPECT_EQ(Field(listed[2], "unconfirmed-mail"), "");
    }
}

// A current book is turned back to schema version 1. Listing reads it without changing it, while
// shipping adds the missing tables. A table that is not there is normal under version 1 and damage
// under the current one.
TEST_F(Ship, ABookOfTheFirstVersionIsReadAsItIsAndUpgradedWhenShipping)
{
    AddOrders({Customer("RF401001", "First").Code()});
    ASSERT_EQ(Book({"pay", Folder.Write("paid.xml", StatementXml(EntryXml(CreditXml("35.00", "RF401001"))))})
                  .Status,
              0);
    {
        // What the later steps made, gone: the book as the first version made it.
        TSqliteDatabase database(BookPath);
        // The version is set back along with the tables, since the tool judges by it which tables
        // to expect. The block closes this connection before the tool opens the book.
        database.Execute("DROP TABLE hand_offs; DROP TABLE acts; DROP TABLE shipments; DROP TABLE "
                         "erased_codes; DROP TABLE invoices; PRAGMA user_version = 1");
    }
    const std::vector<QJsonObject> listed = Listed({"--to-ship"});
    ASSERT_EQ(listed.size(), 1u);
    // Answered as empty, although the book has no hand_offs table at this point.
    EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), "");
    EXPECT_EQ(TSqliteDatabase(BookPath).QueryNumber("PRAGMA user_version"), 1);

    EXPECT_EQ(ShipOrders({"--all"}).Out, "1 RF401001 shipped\n");
    TSqliteDatabase database(BookPath);
    EXPECT_EQ(database.QueryNumber("PRAGMA user_version"), CurrentSchemaVersion());
    EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM sqlite_schema WHERE name IN ('hand_offs', 'acts')"),
              2);

    // A book of this version without the table lost it.
    database.Execute("DROP TABLE hand_offs");
    // The version still promises the table, so list refuses the book and neither makes the table
    // anew nor takes it for empty.
    const TRun damaged = Book({"list"});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_NE(damaged.Err.find("is a damaged order book (its table hand_offs is missing)"), std::string::npos)
        << damaged.Err;
}

} // namespace
