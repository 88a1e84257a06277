// list --attention: everything that waits for the vendor, each with its reasons, and nothing else.
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "OrderActs.h"
#include "OrderBook.h"
#include "StatementXml.h"

#include <gtest/gtest.h>

namespace {

class Attention : public ::testing::Test {
protected:
    Attention() { Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat > /dev/null\n")); }

    TRun Book(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string Keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    std::string MailTemplate = Folder.Write("mail.txt", "Subject: Your code\n\n<REGISTRATIONCODE>\n");
};

std::string WithComments(std::string code, const std::string& comments)
{
    return code.replace(code.find("comments: "), 10, "comments: " + comments);
}

TEST_F(Attention, EachRowNamesWhyItNeedsTheVendorAndTheRestIsLeftOut)
{
    TBookLetter mismatch = Customer("RF153003", "Mismatch");
    mismatch.Euro = "99.00";
    const std::vector<std::string> codes = {
        Customer("RF401001", "Refunded").Code(),
        WithComments(Customer("RF762002", "Invoice").Code(), "Bitte Rechnung mit UID ATU12345678"),
        mismatch.Code(),
        Customer("RF514004", "Failed").Code(),
        Customer("RF875005", "Waiting").Code(),
        Customer("RF266006", "Unpaid").Code(),
        Customer("RF627007", "Envelope", "cash").Code(),
        // One letter posted twice.
        Customer("RF988008", "Twin").Code(),
        Customer("RF379009", "Twin").Code(),
    };
    std::vector<std::string> add = {"add"};
    for (std::size_t i = 0; i < codes.size(); ++i)
        add.push_back(LetterImage(Folder.Path, std::to_string(i) + ".png", codes[i]));
    ASSERT_EQ(Book(add).Status, 0);
    std::string entries;
    for (const char* paid : {"RF401001", "RF762002", "RF514004", "RF875005"})
        entries +=
            EntryXml(CreditXml("35.00", "").Structured(paid).Identified(std::string("P-") + paid, paid));
    entries += EntryXml(CreditXml("12.00", "Gift for nobody").Identified("P-X", "X"));
    ASSERT_EQ(Book({"pay", Folder.Write("paid.xml", StatementXml(entries))}).Status, 0);
    ASSERT_EQ(Book({"ship", "--keygen", Keygen, "--template", MailTemplate, "--send", "RF401001"}).Status, 0);
    ASSERT_EQ(
        Book({"pay", Folder.Write(
                         "refund.xml",
                         StatementXml(EntryXml(
                             CreditXml("35.00", "").Structured("RF401001").Identified("R-1", "R").Debit())))})
            .Status,
        0);
    {
        TOrderBook book(BookPath, TBookUse::Change);
        book.Change([](TSqliteDatabase& database) {
            RecordAct(database, {0, "2024-05-22", TActKind::ShippingFailed, 4, 0, std::nullopt, "",
                                 "keygen failed", ""});
        });
        ASSERT_TRUE(book.BeginHandOff(5, Folder.Path + "outbox/RF875005.eml", "2024-05-22", nullptr));
    }

    const TRun run = Book({"list", "--attention", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> listed;
    for (const QJsonObject& row : JsonLines(run.Out))
        listed.push_back(Field(row, "id") + " " + Field(row, "reference") + " " + Field(row, "attention") +
                         " " + Field(row, "shipping-failure"));
    const std::vector<std::string> expected = {
        "1 RF401001 payment-taken-back ",
        "2 RF762002 comments-before-shipping;invoice-details-in-comments ",
        "3 RF153003 flagged-code ",
        "4 RF514004 shipping-failed keygen failed",
        "5 RF875005 hand-off-unconfirmed ",
        "7 RF627007 awaiting-confirmation ",
        "8 RF988008 likely-duplicate ",
        "9 RF379009 likely-duplicate ",
        "5  unclaimed-booking ",
    };
    EXPECT_EQ(listed, expected);

    // Once shipped, the failure and the comments have had their turn.
    ASSERT_EQ(Book({"ship", "--keygen", Keygen, "--template", MailTemplate, "--send", "RF514004", "RF762002"})
                  .Status,
              0);
    const std::vector<QJsonObject> after = JsonLines(Book({"list", "--attention", "--json"}).Out);
    ASSERT_EQ(after.size(), 7u);
    EXPECT_EQ(Field(after[1], "reference"), "RF153003");

    // The vendor's word on the envelope, and one twin cancelled, end theirs.
    ASSERT_EQ(Book({"envelope", "--cash", "35.00", "--reason", "counted", "7"}).Status, 0);
    ASSERT_EQ(Book({"cancel", "--reason", "posted twice", "9"}).Status, 0);
    const std::vector<QJsonObject> settled = JsonLines(Book({"list", "--attention", "--json"}).Out);
    ASSERT_EQ(settled.size(), 4u);
    EXPECT_EQ(Field(settled[2], "reference"), "RF875005");
}

TEST_F(Attention, ItExcludesToShip)
{
    EXPECT_EQ(Book({"list", "--attention", "--to-ship"}).Status, 2);
}

} // namespace
