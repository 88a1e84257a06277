// One customer's data on request: exported as one document, erased from the book file, its log
// and the outbox down to the last byte (what an invoice shows only once its retention period has
// ended), and a letter of theirs scanned again known without taking their data in anew.
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "OrderActs.h"
#include "OrderBook.h"
#include "StatementXml.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <filesystem>
#include <sys/stat.h>

namespace {

// The customer's data, with what a JSON writer must escape and what is not Latin text.
const std::string FirstName = "Zo\xc3\xab";
// The Latin and other non-ASCII letters are spelled as their UTF-8 bytes, since FilesHolding
// compares raw bytes and has to look for exactly what the letter carried.
const std::string LastName = "\xc3\x85ngstr\xc3\xb6m-N\xc3\xb8rgaard";
// One quote and one backslash, unescaped: this is how the export must give the street back after
// reading the letter's escaped form.
const std::string Street = "Fjordveien 7 \"B\" \\ h\xc3\xb8yre";
// The capitals matter. The third letter of KeepTheCustomer spells the same address in other
// capitals, so the tests can tell whether both orders are taken as one customer's.
const std::string Email = "Zoe.Quist@Example.com";
const std::string Phone = "+47 555 01234";
const std::string Comments = "Bitte Rechnung </script> \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad";
// This address is in no letter. It enters the book only through the act that KeepTheCustomer
// records, so finding it means the acts were read, and not finding it after an erasure means they
// were cleared too.
const std::string CorrectedEmail = "zoe.nord@example.org";

// A letter's code of format 3, its values escaped as the wizard writes them.
std::string LetterCode(const std::string& reference, const std::string& lastName, const std::string& email,
                       const std::string& licences = "3", const std::string& euro = "35.00")
{
    // Only the address is escaped here: the four backslashes in the source put two into the code,
    // and the n after two more puts a backslash and an n there, not a line break. The arguments go
    // in as they are, so a value with a backslash or line break must be passed already escaped.
    // The order-id is W-7 in every letter, which leaves the reference to tell one customer's
    // letters apart.
    return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: " + licences + "\ntotal-eur: " + euro +
           "\ntotal-usd: 34.85\npayment: wire-transfer\ndelivery: email\norder-id: W-7\nreference: " +
           reference + "\nlanguage: en\ndate: 2026-03-01\nfirst-name: " + FirstName +
           "\nlast-name: " + lastName +
           "\naddress: Fjordveien 7 \"B\" \\\\ h\xc3\xb8yre\\nBakgården\nzip: 0150\ncity: Oslo\nstate: \n"
           "country: Norge\nemail: " +
           email + "\nphone: " + Phone + "\nfax: +47 555 09999\ncomments: " + Comments +
           "\ninfo: Linux x86_64";
}

// Another customer's letter, none of whose data is the customer's.
std::string OtherCustomersCode()
{
    // Fax, comments and info are left empty so that a search for the customer's fax number or
    // system line cannot hit this order, which stays in the book through every erasure.
    return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: 3\ntotal-eur: 35.00\ntotal-usd: 34.85\npayment: "
           "wire-transfer\ndelivery: email\norder-id: W-8\nreference: RF762002\nlanguage: de\ndate: "
           "2026-03-01\nfirst-name: Jan\nlast-name: Other\naddress: Ring 2\nzip: 1010\ncity: Wien\nstate: "
           "\ncountry: \xc3\x96sterreich\nemail: someone@example.net\nphone: \nfax: \ncomments: \ninfo: ";
}

// Each test gets a fresh fixture with its own folder, and so a book that does not exist yet. A
// test fills it with KeepTheCustomer, runs the tool through Book, moves the date with Today, and
// then checks both what the tool says and which bytes are left on disk.
class CustomerData : public ::testing::Test {
protected:
    CustomerData()
    {
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat > /dev/null\n"));
        Today("2026-03-02");
    }

    // The date holds for every later run until the next call, which is how a test passes from
    // inside the retention period to the day after it.
    void Today(const std::string& date)
    {
        Environment.Set(std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY", date);
    }

    TRun Book(std::vector<std::string> arguments)
    {
        // The option goes in right behind the command: export 1 becomes export --book, the path,
        // 1. The list must therefore hold at least the command.
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    std::string Letter(const std::string& name, const std::string& code)
    {
        // The image stays in the test's folder, outside the book and the outbox. It can be scanned
        // again later by its name, and FilesHolding does not count it.
        return LetterImage(Folder.Path, name + ".png", code);
    }

    // Two orders of the customer (the second under the address in other capitals), one of
    // another; the first paid and shipped, the second's address corrected by the vendor.
    void KeepTheCustomer()
    {
        // The order of the letters gives the order numbers: 1 and 3 are the customer's, 2 is the
        // other's. The tests rely on these numbers and on the same order in the listing.
        const TRun added = Book(
            {"add", Letter("1", LetterCode("RF401001", LastName, Email)), Letter("2", OtherCustomersCode()),
             Letter("3", LetterCode("RF18539007547034", LastName, "zoe.quist@EXAMPLE.COM", "1", "15.00"))});
        // A failed ASSERT leaves only this function, not the test that called it, and it compiles
        // only because the function returns void.
        ASSERT_EQ(added.Status, 0) << added.Err;
        // No account-servicer reference: the entry is known by all it holds, the payer's name among it.
        TEntryXml payment = CreditXml("35.00", "Lizenz " + LastName).Structured("RF401001");
        // The payer's name puts the customer's data into the payment as well, so an erasure that
        // cleared only the order would still leave the name in the book.
        payment.Debtor = FirstName + " " + LastName;
        const std::string statement = Folder.Write("statement.xml", StatementXml(EntryXml(payment)));
        const TRun paid = Book({"pay", statement});
        ASSERT_EQ(paid.Status, 0) << paid.Err;
        // The shell fills in the reference, so order 1 gets KEY-RF401001, a text that the tests
        // can look for in the message and in the files.
        const std::string keygen = Script(Folder, "keygen.sh", "echo KEY-$BELMOTH_REFERENCE\n");
        const std::string mail = Folder.Write("mail.txt", "Subject: Your code\n\n<REGISTRATIONCODE>\n");
        // Only order 1 is shipped. It gets the one message in the outbox, RF401001.eml, while
        // order 3 has none unless a test writes it.
        const TRun shipped = Book({"ship", "--keygen", keygen, "--template", mail, "--send", "1"});
        ASSERT_EQ(shipped.Status, 0) << shipped.Err;
        // The correction is written straight into the book. Its reason quotes the phone number, so
        // the free text of an act must be erased along with its value.
        TOrderBook book(BookPath, TBookUse::Change);
        book.Change([](TSqliteDatabase& database) {
            RecordAct(database, {0, "2026-03-03", TActKind::Corrected, 3, 0, std::nullopt, "email",
                                 CorrectedEmail, "customer phoned: " + Phone});
        });
    }

    QJsonObject Exported(const std::string& customer)
    {
        // The checks here are EXPECT because ASSERT cannot be used in a function that returns a
        // value. If the output does not parse, the caller gets an empty object.
        const TRun run = Book({"export", customer});
        EXPECT_EQ(run.Status, 0) << run.Err;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.Out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }

    // Every file the book and the outbox consist of that holds the bytes.
    std::vector<std::string> FilesHolding(const std::string& bytes) const
    {
        // SQLite may keep recent or old page contents in the -wal file beside the database, so
        // text gone from the book file alone does not count as erased.
        std::vector<std::string> files = {BookPath, BookPath + "-wal", BookPath + "-shm"};
        // Iterating a folder that does not exist would throw. The iteration includes names that
        // start with a dot, which is how a leftover temporary message is found.
        if (std::filesystem::exists(Outbox))
            for (const auto& entry : std::filesystem::directory_iterator(Outbox))
                files.push_back(entry.path().string());
        std::vector<std::string> holding;
        // The side files exist only at times, so a missing one is skipped. The comparison is
        // exact, capitals included: each spelling of an address needs its own search.
        for (const std::string& file : files)
            if (std::filesystem::exists(file) && FileBytes(file).find(bytes) != std::string::npos)
                holding.push_back(file);
        return holding;
    }

    std::vector<QJsonObject> Listed()
    {
        const TRun run = Book({"list", "--json"});
        EXPECT_EQ(run.Status, 0) << run.Err;
        return JsonLines(run.Out);
    }

    // Folder must stay the first member, because the initializers of BookPath and Outbox below
    // read its path, and members are initialized in the order of declaration.
    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
    // No option passes this path to the tool; the tests expect the outbox to lie beside the book
    // file.
    std::string Outbox = Folder.Path + "outbox";
};

// Anything that is not a string, a missing key included, reads as empty, so comparing with an
// empty text does not prove that the key is there.
std::string Text(const QJsonValue& value)
{
    return value.toString().toStdString();
}

TEST_F(CustomerData, TheExportHoldsEveryOrderOfTheCustomerWithItsPaymentsActsAndMessages)
{
    KeepTheCustomer();
    // The address in any case, a corrected address and either order's number name the customer.
    for (const std::string& customer :
         {std::string("zoe.QUIST@example.com"), CorrectedEmail, std::string("1"), std::string("3")}) {
        // The same checks run for four ways of naming the customer; the trace tells in a failure
        // which one it was.
        SCOPED_TRACE(customer);
        const QJsonObject document = Exported(customer);
        EXPECT_EQ(Text(document["customer"]), customer);
        EXPECT_EQ(Text(document["exported"]), "2026-03-02");
        const QJsonArray orders = document["orders"].toArray();
        ASSERT_EQ(orders.size(), 2);
        const QJsonObject first = orders[0].toObject();
        const QJsonObject second = orders[1].toObject();
        EXPECT_EQ(first["order"].toInt(), 1);
        EXPECT_EQ(second["order"].toInt(), 3);
        const QJsonObject values = first["values"].toObject();
        EXPECT_EQ(Text(values["first-name"]), FirstName);
        EXPECT_EQ(Text(values["last-name"]), LastName);
        // The address comes back unescaped: two backslashes in the code are one here, and the
        // backslash and n are a real line break.
        EXPECT_EQ(Text(values["address"]), Street + "\nBakg\xc3\xa5rden");
        EXPECT_EQ(Text(values["comments"]), Comments);
        EXPECT_EQ(Text(values["phone"]), Phone);
        // Unlike the values, the code is exported as the letter held it, escapes and all.
        EXPECT_EQ(Text(first["code"]), LetterCode("RF401001", LastName, Email));
        EXPECT_EQ(Text(first["shipped"]), "2026-03-02");

        const QJsonArray payments = first["payments"].toArray();
        ASSERT_EQ(payments.size(), 1);
        EXPECT_EQ(Text(payments[0].toObject()["amount"]), "35.00");
        EXPECT_EQ(Text(payments[0].toObject()["debtor"]), FirstName + " " + LastName);
        EXPECT_TRUE(second["payments"].toArray().isEmpty());

        const QJsonArray messages = first["messages"].toArray();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(Text(messages[0].toObject()["file"]), Outbox + "/RF401001.eml");
        EXPECT_NE(Text(messages[0].toObject()["text"]).find("KEY-RF401001"), std::string::npos);

        const QJsonArray acts = second["acts"].toArray();
        ASSERT_EQ(acts.size(), 1);
        EXPECT_EQ(Text(acts[0].toObject()["act"]), "corrected");
        EXPECT_EQ(Text(acts[0].toObject()["value"]), CorrectedEmail);
    }
}

TEST_F(CustomerData, TheExportIsValidJsonForBytesThatAreNoUtf8AndGoesToAPrivateFile)
{
    KeepTheCustomer();
    // A message of the outbox in another character set.
    Folder.Write("outbox/RF18539007547034.eml", "Subject: R\xfc"
                                                "ckfrage\n\nGr\xfc\xdf"
                                                "e\n");
    const std::string output = Folder.Path + "zoe.json";
    const TRun run = Book({"export", "--output", output, "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(FileBytes(output)), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // The second order exported is order 3. The hand-written message belongs to it because the
    // file is named after its reference.
    const QJsonArray messages = document["orders"].toArray()[1].toObject()["messages"].toArray();
    ASSERT_EQ(messages.size(), 1);
    // Each byte that is not UTF-8 becomes one U+FFFD, the bytes ef bf bd: one for the fc in the
    // subject, two for fc df in the body. The literals are split because a hex escape takes in
    // every hex digit after it, and the c and e that follow are such digits.
    EXPECT_EQ(Text(messages[0].toObject()["text"]), "Subject: R\xef\xbf\xbd"
                                                    "ckfrage\n\nGr\xef\xbf\xbd\xef\xbf\xbd"
                                                    "e\n");
    struct stat status {};
    ASSERT_EQ(::stat(output.c_str(), &status), 0);
    // The mask drops the file type bits. Under a usual umask of 022 a plainly created file would
    // be 0644, readable by others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(CustomerData, AnExportOfNoCustomerOrToALinkIsRefused)
{
    KeepTheCustomer();
    const TRun unknown = Book({"export", "nobody@example.com"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_EQ(unknown.Out, "");
    EXPECT_EQ(unknown.Err, Tool + ": nobody@example.com names no order in the book; nothing was exported\n");
    const std::string target = Folder.Write("elsewhere.json", "kept");
    std::filesystem::create_symlink(target, Folder.Path + "link.json");
    const TRun linked = Book({"export", "--output", Folder.Path + "link.json", "1"});
    EXPECT_EQ(linked.Status, 1);
    // The link must not be followed: its target keeps its old content.
    EXPECT_EQ(FileBytes(target), "kept");
    // Status 2 is for a command line that is incomplete or contradictory, status 1 for a proper
    // request that is refused.
    EXPECT_EQ(Intake({"export"}).Status, 2);
}

TEST_F(CustomerData, AnErasureInsideTheRetentionPeriodKeepsWhatAnInvoiceShowsAndNothingElse)
{
    KeepTheCustomer();
    // What a ship run killed while writing the second order's message left.
    Folder.Write("outbox/.RF18539007547034.eml.Zx81Qa", "To: " + Email + "\n");
    Today("2026-06-01");
    const TRun erased =
        Book({"erase", "--reason", "customer's request of 2026-05-30", "ZOE.QUIST@example.com"});
    ASSERT_EQ(erased.Status, 0) << erased.Err;
    // Both orders are erased though only an address was given, in capitals that neither letter
    // used. The date is the end of the eighth year after 2026, the year all the orders' dates fall
    // in.
    EXPECT_EQ(erased.Out, "1 erased; the name and address an invoice shows are kept until 2034-12-31, then "
                          "erase --due erases them\n"
                          "3 erased; the name and address an invoice shows are kept until 2034-12-31, then "
                          "erase --due erases them\n");
    for (const std::string& gone :
         {Email, std::string("zoe.quist@EXAMPLE.COM"), CorrectedEmail, Phone, std::string("+47 555 09999"),
          std::string("Bitte Rechnung"), std::string("Linux x86_64"), std::string("KEY-RF401001")})
        EXPECT_EQ(FilesHolding(gone), std::vector<std::string>()) << gone;
    // The name and street must still be found. This also shows that the byte search can find what
    // the book holds, so the empty results above mean something.
    EXPECT_FALSE(FilesHolding(LastName).empty());
    EXPECT_FALSE(FilesHolding("Fjordveien").empty());
    EXPECT_FALSE(std::filesystem::exists(Outbox + "/RF401001.eml"));
    // The book still passes its own checks: list reads every order from its code.
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(Field(listed[0], "last-name"), LastName);
    EXPECT_EQ(Field(listed[0], "city"), "Oslo");
    EXPECT_EQ(Field(listed[0], "email"), "");
    EXPECT_EQ(Field(listed[0], "comments"), "");
    EXPECT_EQ(Field(listed[0], "total-eur"), "35.00");
    EXPECT_EQ(Field(listed[0], "country"), "Norge");
    EXPECT_EQ(Field(listed[0], "reference"), "RF401001");
    EXPECT_EQ(Field(listed[0], "payment-status"), "paid");
    EXPECT_EQ(Field(listed[0], "shipped"), "2026-03-02");
    EXPECT_EQ(Field(listed[1], "email"), "someone@example.net");
    // Nothing is shipped to the customer unless the vendor names the order.
    EXPECT_EQ(Field(listed[0], "check"), "erased");
    // The order's own flag stays and the erasure adds to it, separated by a semicolon.
    EXPECT_EQ(Field(listed[2], "check"), "total-mismatch;erased");
    EXPECT_EQ(Field(listed[1], "check"), "ok");
    // Nothing is due before the period ends.
    Today("2034-12-31");
    // The last day still belongs to the period: on 2034-12-31 nothing is erased and nothing
    // printed, yet the run succeeds. The next test finds the data due on 2035-01-01.
    const TRun early = Book({"erase", "--due"});
    EXPECT_EQ(early.Status, 0) << early.Err;
    EXPECT_EQ(early.Out, "");
    EXPECT_FALSE(FilesHolding(LastName).empty());
}

TEST_F(CustomerData, AfterTheRetentionPeriodNoByteOfTheCustomerIsLeft)
{
    KeepTheCustomer();
    const std::string statement = Folder.Path + "statement.xml";
    // Naming one order reaches the whole customer, which is why the due run below reports order 3
    // as well.
    const TRun kept = Book({"erase", "--reason", "request", "1"});
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    Today("2035-01-01");
    const TRun due = Book({"erase", "--due"});
    ASSERT_EQ(due.Status, 0) << due.Err;
    EXPECT_EQ(due.Out, "1 erased\n3 erased\n");
    for (const std::string& gone : {LastName, std::string("Fjordveien"), std::string("Bakg\xc3\xa5rden"),
                                    Email, CorrectedEmail, Phone, FirstName + " " + LastName})
        EXPECT_EQ(FilesHolding(gone), std::vector<std::string>()) << gone;
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(Field(listed[0], "last-name"), "");
    // Amounts, licences and country outlast even the second erasure, so the book's figures still
    // add up without the person.
    EXPECT_EQ(Field(listed[0], "total-eur"), "35.00");
    EXPECT_EQ(Field(listed[0], "paid-eur"), "35.00");
    EXPECT_EQ(Field(listed[0], "licences"), "3");
    EXPECT_EQ(Field(listed[2], "country"), "Norge");
    EXPECT_EQ(Field(listed[1], "last-name"), "Other");
    // The bank entry is still known, so its payment never counts twice.
    const TRun again = Book({"pay", statement});
    // The entry has to be recognized although the payer's name, part of what identifies it, is no
    // longer found as bytes in any of the book's files.
    EXPECT_EQ(again.Err, "entries: 0 added, 1 known\n");
    // The journal tells what was done and when.
    const QJsonObject document = Exported("1");
    const QJsonArray acts = document["orders"].toArray()[0].toObject()["acts"].toArray();
    // The first act is the request, whose value is the date the kept data lasts until; the second
    // is the run that erased the rest.
    ASSERT_EQ(acts.size(), 2);
    EXPECT_EQ(Text(acts[0].toObject()["value"]), "2034-12-31");
    EXPECT_EQ(Text(acts[1].toObject()["done"]), "2035-01-01");
    EXPECT_EQ(Text(acts[1].toObject()["reason"]), "retention period ended");
}

TEST_F(CustomerData, AnErasedCustomersLetterScannedAgainIsKnown)
{
    KeepTheCustomer();
    ASSERT_EQ(Book({"erase", "--reason", "request", "1"}).Status, 0);
    for (const char* date : {"2026-06-01", "2035-01-01"}) {
        Today(date);
        ASSERT_EQ(Book({"erase", "--due"}).Status, 0);
        // The images still carry all the data. On the first date the name and address are still
        // kept, on the second they are gone, and the letters must be known in both states.
        const TRun rescanned = Book({"add", Folder.Path + "1.png", Folder.Path + "3.png"});
        EXPECT_EQ(rescanned.Status, 0) << rescanned.Err;
        EXPECT_EQ(rescanned.Err, "added 0, known 2, flagged 0\n");
        EXPECT_EQ(Listed().size(), 3u);
        // Recognizing a letter must not write its contents back into the book, not even into the
        // side files.
        EXPECT_TRUE(FilesHolding(Email).empty());
    }
}

TEST_F(CustomerData, AnErasureOfNoCustomerOrWithoutAReasonIsRefused)
{
    KeepTheCustomer();
    const TRun unknown = Book({"erase", "--reason", "request", "nobody@example.com"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_EQ(unknown.Err, Tool + ": nobody@example.com names no order in the book; nothing was erased\n");
    EXPECT_EQ(Book({"erase", "1"}).Status, 2);
    // The run for what is due picks its orders by date, so naming a customer with it is a wrong
    // command line.
    EXPECT_EQ(Book({"erase", "--due", "1"}).Status, 2);
    // After three refusals the customer's data must still be there.
    EXPECT_FALSE(FilesHolding(Email).empty());
}

} // namespace
