// The vendor's word on payments through the tool: what each act does to an order's status and
// to what ship sends, that a wrong act changes nothing and says why, and that the journal keeps
// every act with its reason.
#include "BookLetters.h"
#include "BookOpening.h"
#include "EnvironmentOverride.h"
#include "OrderActs.h"
#include "OrderBook.h"
#include "StatementXml.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a folder and a book of its own and drives the tool through its command line, so
// the tests see the output, exit status and rows a vendor would. Journal alone opens the book
// directly.
class PaymentActs : public ::testing::Test {
protected:
    PaymentActs()
    {
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat >> " + Folder.Path + "sent.log\n"));
    }

    TRun Book(std::vector<std::string> arguments)
    {
        // The book option goes right behind the subcommand, so {"pay", file} becomes pay --book
        // PATH file. The list must therefore hold at least the subcommand.
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    // Adds all letters in one run, and the orders get their ids in the order given, which the
    // tests count on. The last name also names the image file, so it must differ between the
    // letters of a test.
    void AddLetters(const std::vector<TBookLetter>& letters)
    {
        std::vector<std::string> arguments = {"add"};
        for (const TBookLetter& letter : letters)
            arguments.push_back(LetterImage(Folder.Path, letter.LastName + ".png", letter.Code()));
        const TRun added = Book(arguments);
        // In a helper an ASSERT ends the helper and not the test, so after a failure here the
        // later expectations of the test fail too.
        ASSERT_EQ(added.Status, 0) << added.Err;
    }

    void Pay(const std::string& name, const std::string& entries)
    {
        const TRun paid = Book({"pay", Folder.Write(name, StatementXml(entries))});
        ASSERT_EQ(paid.Status, 0) << paid.Err;
    }

    // "id last-name payment-status paid-eur" of each row, a credit's by its reference.
    std::vector<std::string> Rows(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"list", "--json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TRun listed = Book(arguments);
        // A function that returns a value cannot use ASSERT, so a failed listing is recorded here
        // and the rows read so far are returned.
        EXPECT_EQ(listed.Status, 0) << listed.Err;
        std::vector<std::string> rows;
        // An order without money ends in a blank, as in "1 Exact awaiting-confirmation ", and a
        // credit without a reference shows two blanks in a row. The expected rows have to keep
        // those blanks.
        for (const QJsonObject& row : JsonLines(listed.Out))
            rows.push_back(Field(row, "id") + " " +
                           (Field(row, "source") == "statement" ? "credit " + Field(row, "reference")
                                                                : Field(row, "last-name")) +
                           " " + Field(row, "payment-status") + " " + Field(row, "paid-eur"));
        return rows;
    }

    // "kind order booking cents reason" of every act, dated today.
    std::vector<std::string> Journal()
    {
        // Opens the book for reading, separately from the tool's runs, so looking at the journal
        // cannot add to it.
        TOrderBook book(BookPath, TBookUse::Read);
        std::vector<std::string> acts;
        for (const TAct& act : AllActs(book.Connection())) {
            EXPECT_EQ(act.Done, Today());
            // An act that concerns no booking shows 0 for it, and one without an amount shows "-",
            // which keeps a missing amount apart from an amount of zero.
            acts.push_back(std::string(ActKindName(act.Kind)) + " " + std::to_string(act.OrderId) + " " +
                           std::to_string(act.BookingId) + " " +
                           (act.Cents ? std::to_string(*act.Cents) : "-") + " " + act.Reason);
        }
        return acts;
    }

    // Must stay the first member: BookPath is built from its path, and members are initialised in
    // the order of their declaration.
    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
};

// Makes a letter whose totals fit its licences, so that an order's status depends on the payment
// alone. It knows the prices for three licences and for one: 35.00 and 34.85, or 15.00 and 14.95.
// Another count would carry the totals for one.
TBookLetter Letter(const std::string& reference, const std::string& lastName, const std::string& payment,
                   int licences = 3)
{
    TBookLetter letter = Customer(reference, lastName, payment);
    letter.Licences = licences;
    letter.Euro = licences == 3 ? "35.00" : "15.00";
    letter.Dollar = licences == 3 ? "34.85" : "14.95";
    return letter;
}

TEST_F(PaymentActs, AnEnvelopeShipsOnlyOnceTheVendorSaysWhatCameAndAShortOrOverCountIsSettledByHand)
{
    // The ids 1 to 6 follow this order. Four letters say cash and two say cheque, and each is for
    // three licences at 35.00.
    AddLetters({Letter("RF401001", "Exact", "cash"), Letter("RF762002", "Short", "cash"),
                Letter("RF153003", "Over", "cash"), Letter("RF514004", "Cleared", "check"),
                Letter("RF875005", "Bounced", "check"), Letter("RF266006", "Empty", "cash")});
    const std::vector<std::string> waiting = {
        "1 Exact awaiting-confirmation ",   "2 Short awaiting-confirmation ",
        "3 Over awaiting-confirmation ",    "4 Cleared awaiting-confirmation ",
        "5 Bounced awaiting-confirmation ", "6 Empty awaiting-confirmation "};
    ASSERT_EQ(Rows(), waiting);
    // The customer's statement that money is enclosed releases nothing; an order can be shipped
    // only after an act confirms the payment.
    EXPECT_EQ(Rows({"--to-ship"}), std::vector<std::string>());

    // An order may be named by its id or by its reference, with blanks allowed as in "RF76 2002",
    // and "30" means 30.00. The count is held against the price of 35.00, so 30.00 is underpaid
    // and 40.00 overpaid. A cleared cheque takes no amount.
    struct TCase {
        std::vector<std::string> Act;
        std::string Out;
    } cases[] = {
        {{"envelope", "--cash", "35.00", "--reason", "counted at the desk", "1"},
         "1 RF401001: cash-counted 35.00; now paid\n"},
        {{"envelope", "--cash", "30", "--reason", "a note short", "RF76 2002"},
         "2 RF762002: cash-counted 30.00; now underpaid\n"},
        {{"envelope", "--cash", "40.00", "--reason", "two twenties", "3"},
         "3 RF153003: cash-counted 40.00; now overpaid\n"},
        {{"envelope", "--cheque-cleared", "--reason", "bank confirmed", "4"},
         "4 RF514004: cheque-cleared; now paid\n"},
        {{"envelope", "--refused", "--reason", "cheque bounced", "5"},
         "5 RF875005: envelope-refused; now refused\n"},
        {{"envelope", "--refused", "--reason", "nothing enclosed", "6"},
         "6 RF266006: envelope-refused; now refused\n"},
    };
    for (const TCase& act : cases) {
        SCOPED_TRACE(act.Act.back());
        const TRun run = Book(act.Act);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, act.Out);
        EXPECT_EQ(run.Err, "");
    }
    // A cleared cheque counts as the full price of 35.00, while a refused envelope leaves the paid
    // amount empty.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Exact paid 35.00", "2 Short underpaid 30.00",
                                                "3 Over overpaid 40.00", "4 Cleared paid 35.00",
                                                "5 Bounced refused ", "6 Empty refused "}));
    // An overpaid order ships without waiting for the surplus to be settled; an underpaid or
    // refused one does not.
    EXPECT_EQ(Rows({"--to-ship"}), (std::vector<std::string>{"1 Exact paid 35.00", "3 Over overpaid 40.00",
                                                             "4 Cleared paid 35.00"}));

    // The vendor takes the short count and sends the surplus back: both ship as paid.
    EXPECT_EQ(Book({"settle", "--accept-shortfall", "--reason", "regular customer", "2"}).Out,
              "2 RF762002: shortfall-accepted 5.00; now paid\n");
    // The tool works out the surplus itself: 40.00 counted less the price of 35.00 leaves 5.00.
    EXPECT_EQ(Book({"settle", "--surplus-refunded", "--reason", "5.00 sent back by post", "3"}).Out,
              "3 RF153003: overpayment-refunded 5.00; now paid\n");
    // Settling changes the status and not the money: the rows still show the 30.00 and 40.00 that
    // were counted.
    EXPECT_EQ(Rows({"--to-ship"}), (std::vector<std::string>{"1 Exact paid 35.00", "2 Short paid 30.00",
                                                             "3 Over paid 40.00", "4 Cleared paid 35.00"}));

    // ship --all and list --to-ship agree.
    const std::string keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    const std::string mail = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    // With --all the tool chooses the orders itself, and it must arrive at the same four that the
    // listing has just shown.
    const TRun shipped = Book({"ship", "--template", mail, "--keygen", keygen, "--all", "--send"});
    EXPECT_EQ(shipped.Status, 0) << shipped.Err;
    EXPECT_EQ(shipped.Out,
              "1 RF401001 shipped\n2 RF762002 shipped\n3 RF153003 shipped\n4 RF514004 shipped\n");

    // Acts are kept in the order they were made, and settling adds a new one beside the count
    // instead of replacing it. The settlements carry the difference, 500 cents either way, and the
    // cleared cheque no amount.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{
                  "cash-counted 1 0 3500 counted at the desk", "cash-counted 2 0 3000 a note short",
                  "cash-counted 3 0 4000 two twenties", "cheque-cleared 4 0 - bank confirmed",
                  "envelope-refused 5 0 - cheque bounced", "envelope-refused 6 0 - nothing enclosed",
                  "shortfall-accepted 2 0 500 regular customer",
                  "overpayment-refunded 3 0 500 5.00 sent back by post"}));
}

TEST_F(PaymentActs, ACreditThatPaidNoOrderIsGivenToOneOrSplitAndIsListedNoMore)
{
    AddLetters({Letter("RF401001", "Anna", "wire-transfer"), Letter("RF762002", "Bert", "wire-transfer", 1),
                Letter("RF153003", "Carla", "wire-transfer")});
    // A transfer without a reference, one naming two orders, and one whose reference a later
    // letter will hold.
    Pay("day1.xml", EntryXml(CreditXml("35.00", "Belmoth Carla").Identified("A-1", "")) +
                        EntryXml(CreditXml("50.00", "RF401001 and RF762002").Identified("A-2", "")) +
                        EntryXml(CreditXml("15.00", "RF514004").Identified("A-3", "")));
    // Bookings are numbered apart from orders, so the ids 1 to 3 appear twice. A credit naming two
    // references is not divided by guesswork, even though its 50.00 is just what the two orders
    // cost.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"1 Anna unpaid ", "2 Bert unpaid ", "3 Carla unpaid ",
                                                "1 credit  unknown-payment 35.00",
                                                "2 credit RF401001;RF762002 ambiguous 50.00",
                                                "3 credit RF514004 unknown-payment 15.00"}));

    // With a single order and no amount, the whole credit goes to it, here 35.00.
    EXPECT_EQ(Book({"assign", "--reason", "Carla's transfer, by her name", "1", "RF153003"}).Out,
              "booking 1 given: 35.00 to 3 RF153003 (now paid)\n");
    // The shares must make up the credit exactly: 35.00 and 15.00 are 50.00. Order names are read
    // as freely here as by envelope, so "rf76 2002" in small letters finds order 2.
    EXPECT_EQ(Book({"assign", "--reason", "one transfer for both", "2", "1=35.00", "rf76 2002=15"}).Out,
              "booking 2 given: 35.00 to 1 RF401001 (now paid), 15.00 to 2 RF762002 (now paid)\n");
    // Anna had paid her 35.00 already, so the further 15.00 is accepted and leaves her at 50.00,
    // overpaid.
    EXPECT_EQ(Book({"assign", "--reason", "a typo of Anna's", "3", "1"}).Out,
              "booking 3 given: 15.00 to 1 RF401001 (now overpaid)\n");
    // A letter under the given credit's reference is not paid by it again.
    AddLetters({Letter("RF514004", "Dora", "wire-transfer", 1)});
    // Dora's letter bears the reference named in the third credit, but that money was given to
    // Anna, and counting it again would pay two orders with one transfer.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Anna overpaid 50.00", "2 Bert paid 15.00",
                                                "3 Carla paid 35.00", "4 Dora unpaid "}));
    EXPECT_EQ(Rows({"--to-ship"}),
              (std::vector<std::string>{"1 Anna overpaid 50.00", "2 Bert paid 15.00", "3 Carla paid 35.00"}));
    // A split credit leaves one act for each share, both with booking 2 and the same reason. The
    // first number is the order and the second the booking.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"credit-assigned 3 1 3500 Carla's transfer, by her name",
                                                   "credit-assigned 1 2 3500 one transfer for both",
                                                   "credit-assigned 2 2 1500 one transfer for both",
                                                   "credit-assigned 1 3 1500 a typo of Anna's"}));
}

TEST_F(PaymentActs, AWrongActChangesNothingAndSaysWhyInOneLine)
{
    // Orders 3 and 4 share a reference on purpose, so that naming them by it is ambiguous and only
    // the id will do.
    AddLetters({Letter("RF401001", "Wire", "wire-transfer"), Letter("RF762002", "Cash", "cash"),
                Letter("RF153003", "Cheque", "check"), Letter("RF153003", "Again", "check")});
    // These become bookings 1 to 4: one that pays order 1, a credit of 20.00 that pays nothing, a
    // debit, and a credit of 9.00 that is given away below. Each stands for a different reason to
    // refuse an assignment.
    Pay("day1.xml", EntryXml(CreditXml("35.00", "RF401001").Identified("B-1", "")) +
                        EntryXml(CreditXml("20.00", "no reference").Identified("B-2", "")) +
                        EntryXml(CreditXml("5.00", "Refund RF514004").Debit().Identified("B-3", "")) +
                        EntryXml(CreditXml("9.00", "RF514004").Identified("B-4", "")));
    ASSERT_EQ(Book({"envelope", "--cash", "35.00", "--reason", "counted", "2"}).Status, 0);
    // Brings order 1 to 44.00, so it is overpaid when the wrong acts try to settle a shortfall on
    // it.
    ASSERT_EQ(Book({"assign", "--reason", "known", "4", "1"}).Status, 0);
    // Rows and journal are taken after the two valid acts and compared again at the end, which
    // shows that no refused act left a trace.
    const std::vector<std::string> rows = Rows();
    const std::vector<std::string> journal = Journal();
    ASSERT_EQ(journal.size(), 2u);

    const std::string no = "; nothing was recorded\n";
    // Among the shares, 15.00 and 4.00 make 19.00 and fall short of the 20.00. In the last case
    // the two shares do add up, but id 1 and RF401001 are the same order, so duplicates must be
    // found after the names are resolved.
    struct TCase {
        std::vector<std::string> Act;
        std::string Err;
    } cases[] = {
        {{"envelope", "--cash", "35.00", "--reason", "r", "9"}, "9 names no order in the book" + no},
        {{"envelope", "--cash", "35.00", "--reason", "r", "RF153003"},
         "RF153003 names several orders; name the one meant by its id" + no},
        {{"envelope", "--cash", "35.00", "--reason", "r", "1"},
         "1 RF401001: paid by wire-transfer, not inside its letter" + no},
        {{"envelope", "--cash", "35.00", "--reason", "r", "3"},
         "3 RF153003: paid by cheque, not by cash" + no},
        {{"envelope", "--cheque-cleared", "--reason", "r", "2"},
         "2 RF762002: paid by cash, not by cheque" + no},
        {{"envelope", "--refused", "--reason", "r", "2"},
         "2 RF762002: its envelope was settled on " + Today() + " already (cash-counted)" + no},
        {{"settle", "--accept-shortfall", "--reason", "r", "1"},
         "1 RF401001: is overpaid, not underpaid" + no},
        {{"settle", "--accept-shortfall", "--reason", "r", "2"}, "2 RF762002: is paid, not underpaid" + no},
        {{"settle", "--surplus-refunded", "--reason", "r", "3"},
         "3 RF153003: is awaiting-confirmation, not overpaid" + no},
        {{"settle", "--surplus-refunded", "--reason", "r", "9"}, "9 names no order in the book" + no},
        {{"assign", "--reason", "r", "1", "3"},
         "booking 1 is no booking that paid no order; list shows those with their number" + no},
        {{"assign", "--reason", "r", "3", "3"},
         "booking 3 is no credit in euros (a debit, a reversal or another currency)" + no},
        {{"assign", "--reason", "r", "4", "3"}, "booking 4 was given to order 1 already" + no},
        {{"assign", "--reason", "r", "99", "3"}, "booking 99 names no booking in the book" + no},
        {{"assign", "--reason", "r", "2", "9"}, "9 names no order in the book" + no},
        {{"assign", "--reason", "r", "2", "1=15.00", "3=4.00"},
         "booking 2: the shares add up to 19.00, not to the credit's 20.00" + no},
        {{"assign", "--reason", "r", "2", "1=25.00"},
         "booking 2: the shares add up to 25.00, not to the credit's 20.00" + no},
        {{"assign", "--reason", "r", "2", "1=20.00", "3=0"},
         "booking 2: the share of order 3 is no amount above 0.00" + no},
        {{"assign", "--reason", "r", "2", "1=10.00", "RF401001=10.00"},
         "booking 2: order 1 is named twice" + no},
    };
    for (const TCase& act : cases) {
        SCOPED_TRACE(act.Act[0] + " " + act.Act.back());
        const TRun run = Book(act.Act);
        // Status 1 means that the command was understood but does not fit the book; a malformed
        // command line gives 2.
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, Tool + ": " + act.Err);
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Journal(), journal);
}

TEST_F(PaymentActs, AnActsCommandLineWithoutItsReasonOrWordIsRefusedBeforeTheBookIsOpened)
{
    // The reason must be a single line, so a line break and the Unicode line separator e2 80 a8
    // are both refused, as are Latin-1 bytes that are not UTF-8. With a limit of 500 characters,
    // 501 is the first length too long.
    const struct {
        std::vector<std::string> Act;
        std::string Reason;
    } cases[] = {
        {{"envelope", "--cash", "35.00", "1"}, "the act needs the vendor's reason: --reason TEXT"},
        {{"envelope", "--cash", "35.00", "--reason", "  ", "1"},
         "the act needs the vendor's reason: --reason TEXT"},
        {{"envelope", "--cash", "35.00", "--reason", "two\nlines", "1"},
         "--reason must be one line of text, without control characters, in UTF-8"},
        {{"envelope", "--cash", "35.00", "--reason", "a\xe2\x80\xa8line", "1"},
         "--reason must be one line of text, without control characters, in UTF-8"},
        {{"envelope", "--cash", "35.00", "--reason", "Gr\xfc\xdf", "1"},
         "--reason must be one line of text, without control characters, in UTF-8"},
        {{"envelope", "--cash", "35.00", "--reason", std::string(501, 'x'), "1"},
         "--reason is longer than 500 characters"},
        {{"envelope", "--reason", "r", "1"},
         "envelope needs one of --cash AMOUNT, --cheque-cleared and --refused"},
        {{"envelope", "--refused", "--cheque-cleared", "--reason", "r", "1"},
         "envelope needs one of --cash AMOUNT, --cheque-cleared and --refused"},
        {{"envelope", "--cash", "35,00", "--reason", "r", "1"},
         "--cash needs an amount above 0.00 and at most 1000000.00, e.g. 35.00: \"35,00\""},
        {{"envelope", "--cash", "0", "--reason", "r", "1"},
         "--cash needs an amount above 0.00 and at most 1000000.00, e.g. 35.00: \"0\""},
        {{"envelope", "--refused", "--reason", "r"}, "envelope needs one order: its reference or id"},
        {{"envelope", "--refused", "--reason", "r", "1", "2"},
         "envelope needs one order: its reference or id"},
        {{"settle", "--reason", "r", "1"}, "settle needs one of --accept-shortfall and --surplus-refunded"},
        {{"settle", "--accept-shortfall", "--reason", "r"}, "settle needs one order: its reference or id"},
        {{"assign", "--reason", "r", "1"},
         "assign needs the credit's number and the orders: BOOKING ORDER[=AMOUNT]..."},
        {{"assign", "--reason", "r", "B1", "1"},
         "\"B1\" is no booking's number (list shows it as the credit's id)"},
        {{"assign", "--reason", "r", "1", "1", "2"},
         "\"1\": a credit split over several orders needs each one's share, ORDER=AMOUNT"},
        {{"assign", "--reason", "r", "1", "1=ten"}, "\"1=ten\" gives no amount after its \"=\", e.g. 15.00"},
    };
    for (const auto& wrong : cases) {
        SCOPED_TRACE(wrong.Reason);
        const TRun run = Book(wrong.Act);
        EXPECT_EQ(run.Status, 2);
        // Compares the first line alone, so more text may follow it. Without any line break npos +
        // 1 is 0, the left side is empty and the comparison fails.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), Tool + ": " + wrong.Reason + "\n");
    }
    // No book file may exist, since none of these commands got as far as opening one.
    EXPECT_FALSE(std::filesystem::exists(BookPath));
}

TEST_F(PaymentActs, PayNamesEveryShippedOrderItTakesMoneyBackFrom)
{
    AddLetters({Letter("RF401001", "Shipped", "wire-transfer"),
                Letter("RF762002", "Waiting", "wire-transfer"),
                Letter("RF153003", "Reversed", "wire-transfer")});
    // Orders 1 and 3 are paid in full, the latter through a structured reference with no free
    // text, while 20.00 leaves order 2 underpaid and therefore not shipped.
    Pay("paid.xml", EntryXml(CreditXml("35.00", "RF401001").Identified("C-1", "")) +
                        EntryXml(CreditXml("20.00", "RF762002").Identified("C-2", "")) +
                        EntryXml(CreditXml("35.00", "").Structured("RF153003").Identified("C-3", "")));
    const std::string keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    const std::string mail = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    // Shipping also writes the invoices, numbers 0001 for order 1 and 0002 for order 3, to which
    // the credit notes below refer.
    ASSERT_EQ(Book({"ship", "--template", mail, "--keygen", keygen, "--send", "1", "3"}).Status, 0);

    // Takes back all of order 1's money, all of order 2's and 10.00 of the 35.00 for order 3, the
    // last as a reversal.
    const std::string back = Folder.Write(
        "back.xml",
        StatementXml(
            EntryXml(CreditXml("35.00", "Refund RF401001").Debit().Identified("D-1", "")) +
            EntryXml(CreditXml("20.00", "Refund RF762002").Debit().Identified("D-2", "")) +
            EntryXml(
                CreditXml("10.00", "").Structured("RF153003").Debit().Reversed().Identified("D-3", ""))));
    const TRun taken = Book({"pay", back});
    EXPECT_EQ(taken.Status, 0) << taken.Err;
    // Each with its credit note, numbered after the two invoices of the ship run.
    const std::string year = Today().substr(0, 4);
    // Order 2 is not named because nothing was sent for it. Taking back a part is enough to be
    // named, as order 3 shows. Credit notes continue the numbering of the invoices, so they are
    // 0003 and 0004.
    EXPECT_EQ(taken.Out, "1 RF401001: shipped, and 35.00 of its payment taken back\n"
                         "3 RF153003: shipped, and 10.00 of its payment taken back\n"
                         "1 RF401001: credit note RE" +
                             year + "-0003 for invoice RE" + year + "-0001, written to " + Folder.Path +
                             "outbox/RF401001.RE" + year + "-0003.eml\n3 RF153003: credit note RE" + year +
                             "-0004 for invoice RE" + year + "-0002, written to " + Folder.Path +
                             "outbox/RF153003.RE" + year + "-0004.eml\n");
    // Taken again, the statement adds nothing and names nobody.
    const TRun again = Book({"pay", back});
    // The three entries are recognised as known, so a statement read twice neither takes the money
    // back again nor writes further credit notes.
    EXPECT_EQ(again.Out, "");
    EXPECT_EQ(again.Err, "entries: 0 added, 3 known\n");
}

} // namespace
