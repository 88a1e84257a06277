// The vendor's word on orders through the tool: cancel, correct, the likely duplicates of
// letters sent twice, and every act shown by list. A refused act changes nothing.
#include "BookCommands.h"
#include "BookOpening.h"
#include "RunProgram.h"
#include "Sqlite.h"
#include "StatementXml.h"

#include <QJsonArray>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// What a mail program reads of a message, by Python's email package.
QJsonObject ReadMail(const std::string& file)
{
    return QJsonDocument::fromJson(
               RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT, QString::fromStdString(file)}))
        .object();
}

// Every text of the spreadsheet's cells, each on a line.
std::string SheetText(const std::string& file)
{
    std::string text;
    QXmlStreamReader xml(
        RunProgramForBytes("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"}));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text().toString().toStdString() + "\n";
    return text;
}

class VendorActs : public TBookCommands {
protected:
    void Add(const std::vector<TBookLetter>& letters)
    {
        std::vector<std::string> arguments = {"add"};
        for (const TBookLetter& letter : letters)
            arguments.push_back(LetterImage(Folder.Path, std::to_string(++Letters) + ".png", letter.Code()));
        const TRun added = Book(arguments);
        ASSERT_EQ(added.Status, 0) << added.Err;
    }

    void Pay(const std::string& entries)
    {
        const TRun paid = Book({"pay", Folder.Write("statement" + std::to_string(++Statements) + ".xml",
                                                    StatementXml(entries))});
        ASSERT_EQ(paid.Status, 0) << paid.Err;
    }

    std::vector<std::string> ToShip()
    {
        std::vector<std::string> ids;
        for (const QJsonObject& order : Listed({"--to-ship"}))
            ids.push_back(Field(order, "id"));
        return ids;
    }

    TRun Ship(const std::vector<std::string>& names)
    {
        std::vector<std::string> arguments = {"ship",     "--template", MailTemplate,
                                              "--keygen", Keygen,       "--send"};
        arguments.insert(arguments.end(), names.begin(), names.end());
        return Book(arguments);
    }

    std::string MailTemplate =
        Folder.Write("mail.txt", "Subject: Your code\n\nDear <FNAME> <LNAME>,\n\n<REGISTRATIONCODE>\n");
    // Notes what the program was given: the order's e-mail in its environment and in the code on
    // its standard input.
    std::string Keygen = Script(Folder, "keygen.sh",
                                "echo \"$BELMOTH_REFERENCE $BELMOTH_EMAIL $(grep '^email:' -)\" >> " +
                                    Folder.Path + "keygen.log\necho KEY\n");
    int Letters = 0;
    int Statements = 0;
};

TEST_F(VendorActs, ACancelledOrderNeverShipsPaysNothingAndWhatCameInIsDueForRefund)
{
    Add({Customer("RF401001", "First"), Customer("RF762002", "Second")});
    Pay(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "")) +
        EntryXml(CreditXml("35.00", "RF76 2002").Identified("S-2", "")));
    EXPECT_EQ(ToShip(), (std::vector<std::string>{"1", "2"}));

    const TRun cancelled = Book({"cancel", "--reason", "withdrawn by phone", "rf40 1001"});
    EXPECT_EQ(cancelled.Status, 0) << cancelled.Err;
    EXPECT_EQ(cancelled.Out, "1 RF401001 cancelled\n");
    EXPECT_EQ(cancelled.Err, "");

    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(Field(listed[0], "payment-status"), "refund-due");
    EXPECT_EQ(Field(listed[0], "paid-eur"), "35.00");
    EXPECT_EQ(Field(listed[0], "acts"), Today() + " cancelled: withdrawn by phone");
    EXPECT_EQ(Field(listed[1], "payment-status"), "paid");
    EXPECT_EQ(Field(listed[1], "acts"), "");
    EXPECT_EQ(ToShip(), (std::vector<std::string>{"2"}));

    // Named, it is refused with the reason; with the others, nothing is shipped.
    for (const std::vector<std::string>& names : {std::vector<std::string>{"1"}, {"RF401001"}, {"2", "1"}}) {
        const TRun refused = Ship(names);
        EXPECT_EQ(refused.Status, 1);
        EXPECT_EQ(refused.Err, Tool + ": " + names.back() + ": cancelled " + Today() +
                                   " (withdrawn by phone); a cancelled order is never shipped\n");
        EXPECT_EQ(refused.Out, "");
    }
    EXPECT_EQ(Log("keygen.log"), "");
    const TRun all = Ship({"--all"});
    EXPECT_EQ(all.Status, 0) << all.Err;
    EXPECT_EQ(all.Out, "2 RF762002 shipped\n");

    // The refund taken back under its reference settles it.
    Pay(EntryXml(CreditXml("35.00", "RF40 1001").Debit().Identified("S-3", "")));
    EXPECT_EQ(Field(Listed()[0], "payment-status"), "cancelled");
    EXPECT_EQ(Field(Listed()[0], "paid-eur"), "0.00");
    // An order never paid is just cancelled; no credit is listed for it.
    Add({Customer("RF51 4004", "Third")});
    ASSERT_EQ(Book({"cancel", "--reason", "duplicate letter", "3"}).Status, 0);
    const std::vector<QJsonObject> after = Listed();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(Field(after[2], "payment-status"), "cancelled");
    EXPECT_EQ(Field(after[2], "paid-eur"), "");
}

TEST_F(VendorActs, RefusedActsChangeNothingAndSayWhyInOneLine)
{
    Add({Customer("RF401001", "First", "cash"), Customer("RF762002", "Second", "cash"),
         Customer("RF762002", "Again", "cash"), Customer("RF51 4004", "Fourth", "cash")});
    ASSERT_EQ(Ship({"1"}).Status, 0);
    ASSERT_EQ(Book({"cancel", "--reason", "duplicate letter", "4"}).Status, 0);
    const std::vector<QJsonObject> before = Listed();
    struct TCase {
        std::vector<std::string> Arguments;
        int Status;
        std::string Message;
    } cases[] = {
        {{"cancel", "--reason", "x", "1"},
         1,
         "1: shipped " + Today() + " already; a shipped order is not cancelled; nothing was changed"},
        {{"cancel", "--reason", "x", "4"},
         1,
         "4: cancelled " + Today() + " already (duplicate letter); nothing was changed"},
        {{"cancel", "--reason", "x", "RF762002"},
         1,
         "RF762002 names several orders; name the one meant by its id"},
        {{"cancel", "--reason", "x", "9"}, 1, "9 names no order in the book"},
        {{"cancel", "2"}, 2, "the act needs the vendor's reason: --reason TEXT"},
        {{"cancel", "--reason", "two\nlines", "2"},
         2,
         "--reason must be one line of text, without control characters, in UTF-8"},
        {{"cancel", "--reason", "x", "2", "3"}, 2, "cancel needs one order: its reference or id"},
        {{"correct", "--reason", "x", "2", "licences=5"},
         2,
         "\"licences=5\" is no KEY=VALUE of the customer's data: first-name, last-name, address, zip, city, "
         "state, country, email, phone, fax, vat-id or currency"},
        {{"correct", "--reason", "x", "2", "email"},
         2,
         "\"email\" is no KEY=VALUE of the customer's data: first-name, last-name, address, zip, city, "
         "state, "
         "country, email, phone, fax, vat-id or currency"},
        {{"correct", "--reason", "x", "2"}, 2, "correct needs the order (its reference or id) and KEY=VALUE"},
        {{"correct", "--reason", "x", "2", "email=max.example.org"},
         1,
         "2: \"max.example.org\" cannot be an e-mail address; nothing was changed"},
        {{"correct", "--reason", "x", "2", "email="},
         1,
         "2: the order cannot be answered without its email; nothing was changed"},
        {{"correct", "--reason", "x", "2", "last-name= "},
         1,
         "2: the order cannot be answered without its last-name; nothing was changed"},
        // The first correction is good, the second is not: neither is kept.
        {{"correct", "--reason", "x", "2", "city=Berlin", "zip=1\x01"},
         1,
         "2: the new zip is not one line of text (a control character or not UTF-8); nothing was changed"},
        {{"correct", "--reason", "x", "2", "city=\xe4"},
         1,
         "2: the new city is not one line of text (a control character or not UTF-8); nothing was changed"},
        {{"correct", "--reason", "x", "2",
          "city=a\xe2\x80\xa8"
          "b"},
         1,
         "2: the new city is not one line of text (a control character or not UTF-8); nothing was changed"},
    };
    for (const TCase& refused : cases) {
        SCOPED_TRACE(refused.Arguments.back());
        const TRun run = Book(refused.Arguments);
        EXPECT_EQ(run.Status, refused.Status);
        EXPECT_EQ(run.Out, "");
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), Tool + ": " + refused.Message + "\n");
        EXPECT_EQ(Listed(), before);
    }
    TSqliteDatabase book(BookPath);
    EXPECT_EQ(book.QueryNumber("SELECT count(*) FROM acts"), 1);
}

TEST_F(VendorActs, ACorrectionIsWhatListTheSpreadsheetAndTheMailUseWhileTheCodeStaysAsRead)
{
    TBookLetter letter = Customer("RF401001", "Mueler", "cash");
    letter.Email = "max@exmaple.org";
    Add({letter});
    const TRun corrected =
        Book({"correct", "--reason", "the customer's phone call", "1", "email=max@example.org",
              "last-name=M\xc3\xbcller", "city=G\xc3\xb6rlitz-Nord"});
    EXPECT_EQ(corrected.Status, 0) << corrected.Err;
    EXPECT_EQ(corrected.Out, "1 RF401001 corrected email\n1 RF401001 corrected last-name\n"
                             "1 RF401001 corrected city\n");

    const QJsonObject listed = Listed().at(0);
    EXPECT_EQ(Field(listed, "email"), "max@example.org");
    EXPECT_EQ(Field(listed, "last-name"), "M\xc3\xbcller");
    EXPECT_EQ(Field(listed, "check"), "ok");
    EXPECT_EQ(Field(listed, "acts"),
              Today() + " corrected email \"max@example.org\": the customer's phone call; " + Today() +
                  " corrected last-name \"M\xc3\xbcller\": the customer's phone call; " + Today() +
                  " corrected city \"G\xc3\xb6rlitz-Nord\": the customer's phone call");
    const std::string sheet = Folder.Path + "book.xlsx";
    ASSERT_EQ(Book({"list", "--xlsx", sheet}).Status, 0);
    const std::string cells = SheetText(sheet);
    EXPECT_NE(cells.find("max@example.org\n"), std::string::npos);
    EXPECT_EQ(cells.find("max@exmaple.org"), std::string::npos);
    EXPECT_NE(cells.find("likely-duplicate-of\nacts\n"), std::string::npos);

    // The letter's code is kept as it was read.
    {
        TSqliteDatabase book(BookPath);
        TSqliteStatement code(book, "SELECT code FROM orders WHERE id = 1");
        ASSERT_TRUE(code.Step());
        EXPECT_EQ(code.Text(0), letter.Code());
    }

    ConfirmEnvelopes(BookPath);
    const TRun shipped = Ship({"--all"});
    EXPECT_EQ(shipped.Status, 0) << shipped.Err;
    const QJsonObject mail = ReadMail(Folder.Path + "outbox/RF401001.eml");
    EXPECT_EQ(mail["addresses"]["To"][0][1].toString(), "max@example.org");
    EXPECT_EQ(mail["addresses"]["To"][0][0].toString(), QString::fromUtf8("A M\xc3\xbcller"));
    EXPECT_TRUE(mail["body"].toString().startsWith(QString::fromUtf8("Dear A M\xc3\xbcller,\n")))
        << mail["body"].toString().toStdString();
    EXPECT_EQ(mail["defects"].toArray().size(), 0);
    // The key program is given the corrected order, and the code as the letter had it.
    EXPECT_EQ(Log("keygen.log"), "RF401001 max@example.org email: max@exmaple.org\n");

    // A shipped order may be corrected, for what comes later; it is not shipped again.
    const std::string sent = Log("sent.log");
    ASSERT_EQ(Book({"correct", "--reason", "new address", "RF401001", "address=Ringstr. 2"}).Status, 0);
    EXPECT_EQ(Field(Listed().at(0), "address"), "Ringstr. 2");
    EXPECT_EQ(Field(Listed().at(0), "shipped"), Today());
    EXPECT_TRUE(ToShip().empty());
    EXPECT_EQ(Ship({"--all"}).Out, "");
    EXPECT_EQ(Log("sent.log"), sent);
}

TEST_F(VendorActs, LettersOfOneOrderSentTwiceUnderTwoReferencesAreFlaggedAsLikelyDuplicates)
{
    struct TCase {
        const char* Name;
        void (*Change)(TBookLetter& second);
        bool Twins;
    } cases[] = {
        {"the same letter under another reference", [](TBookLetter&) {}, true},
        {"another e-mail address, the same address", [](TBookLetter& l) { l.Email = "b@example.com"; }, true},
        {"the same e-mail address, another address", [](TBookLetter& l) { l.Address = "Ringstr. 2"; }, true},
        {"names in other case and blanks", [](TBookLetter& l) { l.LastName = " CUSTOMER  "; }, true},
        {"three days later", [](TBookLetter& l) { l.Date = "2024-05-20"; }, true},
        {"three days earlier, over a month's end", [](TBookLetter& l) { l.Date = "2024-05-14"; }, true},
        {"four days later", [](TBookLetter& l) { l.Date = "2024-05-21"; }, false},
        {"other licences", [](TBookLetter& l) { l.Licences = 4; }, false},
        {"other totals", [](TBookLetter& l) { l.Euro = "45.00"; }, false},
        {"another customer", [](TBookLetter& l) { l.LastName = "Other"; }, false},
        {"another e-mail address and another address",
         [](TBookLetter& l) {
             l.Email = "b@example.com";
             l.Address = "Ringstr. 2";
         },
         false},
        {"the same reference (a duplicate by reference instead)",
         [](TBookLetter& l) {
             l.Reference = "RF401001";
             l.Email = "b@example.com";
         },
         false},
        {"a date that is none", [](TBookLetter& l) { l.Date = "17.05.2024"; }, false},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        std::filesystem::remove(BookPath);
        TBookLetter second = Customer("RF762002", "Customer");
        each.Change(second);
        Add({Customer("RF401001", "Customer"), second});
        const std::vector<QJsonObject> listed = Listed();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(Field(listed[0], "likely-duplicate-of"), each.Twins ? "2" : "");
        EXPECT_EQ(Field(listed[1], "likely-duplicate-of"), each.Twins ? "1" : "");
    }
}

TEST_F(VendorActs, OfTwinLettersThePaidOneShipsTheSecondPaidWaitsAndACancelEndsTheFlag)
{
    // Three letters of one order; the customer paid the second and the third.
    Add({Customer("RF401001", "Customer"), Customer("RF762002", "Customer"),
         Customer("RF51 4004", "Customer")});
    EXPECT_EQ(Field(Listed()[0], "likely-duplicate-of"), "2;3");
    EXPECT_EQ(Field(Listed()[2], "likely-duplicate-of"), "1;2");
    Pay(EntryXml(CreditXml("35.00", "RF76 2002").Identified("S-1", "")));
    EXPECT_EQ(ToShip(), (std::vector<std::string>{"2"}));
    Pay(EntryXml(CreditXml("35.00", "RF51 4004").Identified("S-2", "")));
    EXPECT_EQ(ToShip(), (std::vector<std::string>{"2"}));

    // Once the second is shipped, a payment of the first waits as well.
    ASSERT_EQ(Ship({"--all"}).Out, "2 RF762002 shipped\n");
    Pay(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-3", "")));
    EXPECT_TRUE(ToShip().empty());
    EXPECT_EQ(Ship({"--all"}).Out, "");

    // Cancelled, the third is no one's twin; the first, whose twin shipped, still waits.
    ASSERT_EQ(Book({"cancel", "--reason", "paid twice", "3"}).Status, 0);
    const std::vector<QJsonObject> listed = Listed();
    EXPECT_EQ(Field(listed[0], "likely-duplicate-of"), "2");
    EXPECT_EQ(Field(listed[1], "likely-duplicate-of"), "1");
    EXPECT_EQ(Field(listed[2], "likely-duplicate-of"), "");
    EXPECT_EQ(Field(listed[2], "payment-status"), "refund-due");
    ASSERT_EQ(Book({"cancel", "--reason", "paid twice", "1"}).Status, 0);
    EXPECT_EQ(Field(Listed()[1], "likely-duplicate-of"), "");

    // A correction that makes two letters one customer's flags them.
    std::filesystem::remove(BookPath);
    Add({Customer("RF401001", "Customer"), Customer("RF762002", "Custmer")});
    EXPECT_EQ(Field(Listed()[0], "likely-duplicate-of"), "");
    ASSERT_EQ(Book({"correct", "--reason", "typo", "2", "last-name=Customer"}).Status, 0);
    EXPECT_EQ(Field(Listed()[0], "likely-duplicate-of"), "2");
}

TEST_F(VendorActs, EveryActOfTheJournalIsShownByListWhoeverRecordedIt)
{
    Add({Customer("RF401001", "First")});
    {
        TSqliteDatabase book(BookPath);
        book.Execute("INSERT INTO acts (done, kind, order_id, cents, reason) VALUES "
                     "('2024-05-22', 'cash-counted', 1, 3500, 'counted twice'), "
                     "('2024-05-23', 'shortfall-accepted', 1, -150, 'bank fees'), "
                     "('2024-05-24', 'first-reminder', 1, NULL, ''), "
                     "('2024-05-25', 'shipping-failed', 1, NULL, 'key program failed')");
    }
    EXPECT_EQ(Field(Listed()[0], "acts"), "2024-05-22 cash-counted 35.00: counted twice; "
                                          "2024-05-23 shortfall-accepted -1.50: bank fees; "
                                          "2024-05-24 first-reminder; "
                                          "2024-05-25 shipping-failed: key program failed");
}

} // namespace
