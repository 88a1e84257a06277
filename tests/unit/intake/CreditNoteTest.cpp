// Money taken back from an invoiced order through pay: a credit note in the invoices' series,
// referring to the invoice it corrects, kept in the book and the archive, its XML passing the
// official rules; a statement taken twice gives none twice.
#include "BookOpening.h"
#include "EinvoiceValidation.h"
#include "RunProgram.h"
#include "ShipFixture.h"
#include "StatementXml.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

class CreditNote : public Ship {
protected:
    std::string Number(int count) const
    {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", count);
        return "RE" + Today().substr(0, 4) + "-" + digits;
    }

    std::string ArchivePath(int count) const { return Folder.Path + "invoices/" + Number(count) + ".pdf"; }

    std::string PageText(const std::string& pdf)
    {
        return RunProgramForBytes("pdftotext", {QString::fromStdString(pdf), "-"}).toStdString();
    }

    // Three orders paid by transfer and shipped: invoices 1 to 3.
    void ShipThreePaidOrders()
    {
        AddOrders({Customer("RF401001", "Voll").Code(), Customer("RF762002", "Behalten").Code(),
                   Customer("RF153003", "Teil").Code()});
        const TRun paid = Book(
            {"pay",
             Folder.Write("paid.xml",
                          StatementXml(EntryXml(CreditXml("35.00", "RF401001").Identified("C-1", "")) +
                                       EntryXml(CreditXml("35.00", "RF762002").Identified("C-2", "")) +
                                       EntryXml(CreditXml("35.00", "RF153003").Identified("C-3", ""))))});
        ASSERT_EQ(paid.Status, 0) << paid.Err;
        const TRun shipped = ShipOrders({"1", "2", "3"});
        ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    }

    // A statement of entries, each identified by its own name, taken in by pay.
    TRun Pay(const std::string& file, const std::vector<std::pair<std::string, TEntryXml>>& entries)
    {
        std::string xml;
        for (const auto& [identity, entry] : entries)
            xml += EntryXml(entry.Identified(identity, ""));
        return Book({"pay", Folder.Write(file, StatementXml(xml))});
    }

    // The text between the first "from" and the next "to" in the text; empty when there is none.
    static std::string Between(const std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t start = text.find(from);
        const std::size_t end = start == std::string::npos ? start : text.find(to, start);
        return end == std::string::npos ? "" : text.substr(start, end - start);
    }

    // The credit notes' XML by their numbers' counts, each checked with the official rules.
    std::map<int, std::string> ValidCreditNotes(const std::vector<int>& counts)
    {
        std::map<std::string, std::string> files;
        std::map<int, std::string> notes;
        for (const int count : counts) {
            notes[count] = EmbeddedEinvoice(ArchivePath(count));
            files[Number(count) + ".xml"] = notes[count];
            EXPECT_NE(notes[count].find("<ram:TypeCode>381</ram:TypeCode>"), std::string::npos) << count;
        }
        for (const auto& [name, verdict] : ValidateEinvoices(files))
            EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();
        return notes;
    }

    // A full refund of the first order and a partial reversal of the third.
    std::string Refunds()
    {
        return Folder.Write(
            "back.xml",
            StatementXml(
                EntryXml(CreditXml("35.00", "Refund RF401001").Debit().Identified("D-1", "")) +
                EntryXml(
                    CreditXml("10.00", "").Structured("RF153003").Debit().Reversed().Identified("D-2", ""))));
    }
};

TEST_F(CreditNote, MoneyTakenBackAfterTheInvoiceGivesAValidCreditNoteForThatAmount)
{
    ShipThreePaidOrders();
    const TRun taken = Book({"pay", Refunds()});
    ASSERT_EQ(taken.Status, 0) << taken.Err;
    const std::string outbox = Folder.Path + "outbox/";
    EXPECT_EQ(taken.Out, "1 RF401001: shipped, and 35.00 of its payment taken back\n"
                         "3 RF153003: shipped, and 10.00 of its payment taken back\n"
                         "1 RF401001: credit note " +
                             Number(4) + " for invoice " + Number(1) + ", written to " + outbox +
                             "RF401001." + Number(4) + ".eml\n3 RF153003: credit note " + Number(5) +
                             " for invoice " + Number(3) + ", written to " + outbox + "RF153003." +
                             Number(5) + ".eml\n");

    // The mail for the vendor to send carries the archive's PDF byte for byte.
    const QJsonObject mail =
        QJsonDocument::fromJson(RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT,
                                                               QString::fromStdString(outbox + "RF153003." +
                                                                                      Number(5) + ".eml")}))
            .object();
    EXPECT_EQ(mail["message_type"].toString(), "multipart/mixed");
    EXPECT_TRUE(mail["body"].toString().contains("Anbei erhalten Sie die Gutschrift"))
        << mail["body"].toString().toStdString();
    EXPECT_TRUE(mail["defects"].toArray().isEmpty());
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["filename"].toString().toStdString(), Number(5) + ".pdf");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["base64"].toString().toLatin1()).toStdString(),
              FileBytes(ArchivePath(5)));

    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(Field(listed[0], "invoice"), Number(1));
    EXPECT_EQ(Field(listed[0], "credit-notes"), Number(4));
    EXPECT_EQ(Field(listed[1], "credit-notes"), "");
    EXPECT_EQ(Field(listed[2], "credit-notes"), Number(5));

    std::map<std::string, std::string> xml;
    for (const int count : {4, 5}) {
        SCOPED_TRACE(Number(count));
        struct stat status {};
        ASSERT_EQ(::stat(ArchivePath(count).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        xml[Number(count) + ".xml"] = EmbeddedEinvoice(ArchivePath(count));
        const std::string& note = xml[Number(count) + ".xml"];
        EXPECT_NE(note.find("<ram:TypeCode>381</ram:TypeCode>"), std::string::npos) << note;
        EXPECT_NE(
            note.find("<ram:IssuerAssignedID>" + Number(count == 4 ? 1 : 3) + "</ram:IssuerAssignedID>"),
            std::string::npos)
            << note;
    }
    for (const auto& [name, verdict] : ValidateEinvoices(xml))
        EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();

    // The full refund gives back the whole gross and its VAT; the partial one its share.
    EXPECT_NE(xml[Number(4) + ".xml"].find("<ram:GrandTotalAmount>35.00</ram:GrandTotalAmount>"),
              std::string::npos);
    EXPECT_NE(xml[Number(4) + ".xml"].find("<ram:DuePayableAmount>0.00</ram:DuePayableAmount>"),
              std::string::npos);
    const std::string& partial = xml[Number(5) + ".xml"];
    EXPECT_NE(partial.find("<ram:GrandTotalAmount>10.00</ram:GrandTotalAmount>"), std::string::npos)
        << partial;
    EXPECT_NE(partial.find("<ram:TaxBasisTotalAmount>8.40</ram:TaxBasisTotalAmount>"), std::string::npos)
        << partial;
    const std::string page = PageText(ArchivePath(5));
    for (const std::string& shown : {"Gutschrift " + Number(5), Number(3), std::string("10,00 EUR"),
                                     std::string("USt 19 %"), std::string("A Teil")})
        EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
}

TEST_F(CreditNote, NumbersRunOnWithoutAGapAndAStatementTakenTwiceIssuesNothingTwice)
{
    ShipThreePaidOrders();
    ASSERT_EQ(Book({"pay", Refunds()}).Status, 0);
    const std::string kept = FileBytes(ArchivePath(5));

    const TRun again = Book({"pay", Refunds()});
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Out, "");
    EXPECT_FALSE(std::filesystem::exists(ArchivePath(6)));
    EXPECT_EQ(FileBytes(ArchivePath(5)), kept);

    // The next order shipped takes the number after the credit notes.
    AddOrders({Customer("RF514004", "Danach").Code()});
    ASSERT_EQ(
        Book({"pay", Folder.Write("later.xml", StatementXml(EntryXml(
                                                   CreditXml("35.00", "RF514004").Identified("C-4", ""))))})
            .Status,
        0);
    const TRun shipped = ShipOrders({"4"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(Field(listed[3], "invoice"), Number(6));
    std::vector<std::string> archived;
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path + "invoices"))
        archived.push_back(entry.path().filename().string());
    std::sort(archived.begin(), archived.end());
    std::vector<std::string> expected;
    for (int count = 1; count <= 6; ++count)
        expected.push_back(Number(count) + ".pdf");
    EXPECT_EQ(archived, expected);
}

// The vendor corrected the customer's name and country after the invoice (to one outside the
// EU, which would take no VAT): the credit note still names the buyer the invoice named and
// gives back the VAT it charged.
TEST_F(CreditNote, TheCreditNoteCorrectsTheInvoiceAsIssuedNotTheOrderAsCorrectedSince)
{
    ShipThreePaidOrders();
    ASSERT_EQ(Book({"correct", "--reason", "moved", "3", "country=USA"}).Status, 0);
    ASSERT_EQ(Book({"correct", "--reason", "married", "3", "last-name=Neumann"}).Status, 0);
    const TRun taken = Book({"pay", Refunds()});
    ASSERT_EQ(taken.Status, 0) << taken.Err;

    const std::string invoice = EmbeddedEinvoice(ArchivePath(3));
    const std::string note = ValidCreditNotes({4, 5}).at(5);
    const std::string buyer = Between(invoice, "<ram:BuyerTradeParty>", "</ram:BuyerTradeParty>");
    ASSERT_NE(buyer.find("<ram:Name>A Teil</ram:Name>"), std::string::npos) << invoice;
    ASSERT_NE(buyer.find("<ram:CountryID>DE</ram:CountryID>"), std::string::npos) << invoice;
    EXPECT_EQ(Between(note, "<ram:BuyerTradeParty>", "</ram:BuyerTradeParty>"), buyer);
    EXPECT_EQ(Between(note, "<ram:SellerTradeParty>", "</ram:SellerTradeParty>"),
              Between(invoice, "<ram:SellerTradeParty>", "</ram:SellerTradeParty>"));
    EXPECT_EQ(note.find("<ram:CategoryCode>G</ram:CategoryCode>"), std::string::npos) << note;
    EXPECT_NE(note.find("<ram:RateApplicablePercent>19</ram:RateApplicablePercent>"), std::string::npos)
        << note;
    EXPECT_NE(note.find("<ram:CalculatedAmount>1.60</ram:CalculatedAmount>"), std::string::npos) << note;
    const std::string page = PageText(ArchivePath(5));
    EXPECT_NE(page.find("A Teil"), std::string::npos) << page;
    EXPECT_EQ(page.find("Neumann"), std::string::npos) << page;
}

// Refunds in two statements and more: together their credit notes give back at most the
// invoice's gross, and what was paid beyond the invoice goes back without one. Each run says
// in a line what it did not credit.
TEST_F(CreditNote, RefundsTogetherCreditAtMostTheInvoiceAndASurplusSentBackIsNoneOfIt)
{
    AddOrders({Customer("RF401001", "Teil").Code(), Customer("RF762002", "Mehr").Code()});
    ASSERT_EQ(
        Pay("paid.xml", {{"C-1", CreditXml("35.00", "RF401001")}, {"C-2", CreditXml("45.00", "RF762002")}})
            .Status,
        0);
    const TRun shipped = ShipOrders({"1", "2"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;

    struct TStep {
        std::vector<std::pair<std::string, TEntryXml>> Entries;
        // The credit notes the run issues, by count, with the invoice each corrects.
        std::vector<std::pair<int, int>> Notes;
        std::vector<std::string> Told;
    };
    const std::vector<TStep> steps = {
        {{{"D-1", CreditXml("20.00", "Refund RF401001").Debit()},
          {"D-2", CreditXml("10.00", "Refund RF762002").Debit()}},
         {{3, 1}},
         {"2 RF762002: no credit note: the 10.00 taken back had been paid beyond invoice " + Number(2)}},
        {{{"D-3", CreditXml("20.00", "Refund RF401001").Debit()},
          {"D-4", CreditXml("35.00", "Refund RF762002").Debit()}},
         {{4, 1}, {5, 2}},
         {"1 RF401001: of the 20.00 taken back, only the 15.00 left of invoice " + Number(1) +
          " is credited"}},
        {{{"D-5", CreditXml("5.00", "Refund RF401001").Debit()}},
         {},
         {"1 RF401001: no credit note: invoice " + Number(1) + " is credited in full already"}},
    };
    int run = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE("run " + std::to_string(++run));
        const TRun taken = Pay("back" + std::to_string(run) + ".xml", step.Entries);
        ASSERT_EQ(taken.Status, 0) << taken.Err;
        int notes = 0;
        for (const auto& [count, corrected] : step.Notes) {
            EXPECT_NE(taken.Out.find(": credit note " + Number(count) + " for invoice " + Number(corrected)),
                      std::string::npos)
                << taken.Out;
            ++notes;
        }
        std::size_t said = 0;
        for (std::size_t at = taken.Out.find(": credit note "); at != std::string::npos;
             at = taken.Out.find(": credit note ", at + 1))
            ++said;
        EXPECT_EQ(said, static_cast<std::size_t>(notes)) << taken.Out;
        for (const std::string& line : step.Told)
            EXPECT_NE(taken.Err.find(line + "\n"), std::string::npos) << taken.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(ArchivePath(6)));

    const std::map<int, std::string> notes = ValidCreditNotes({3, 4, 5});
    const std::map<int, std::string> totals = {{3, "20.00"}, {4, "15.00"}, {5, "35.00"}};
    for (const auto& [count, total] : totals)
        EXPECT_NE(notes.at(count).find("<ram:GrandTotalAmount>" + total + "</ram:GrandTotalAmount>"),
                  std::string::npos)
            << notes.at(count);
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(Field(listed[0], "credit-notes"), Number(3) + " " + Number(4));
    EXPECT_EQ(Field(listed[1], "credit-notes"), Number(5));
}

// An order written with its invoice (mailed or to go by post) and cancelled before it was
// sent: the cancellation credits the whole invoice in its own transaction, a cancellation
// that cannot keep its credit note is refused with no number used, and a later refund credits
// nothing more.
TEST_F(CreditNote, CancellingAnOrderWrittenWithItsInvoiceCreditsAllOfIt)
{
    TBookLetter byPost = Customer("RF762002", "Brief");
    byPost.Email = "";
    std::string postal = byPost.Code();
    postal.replace(postal.find("delivery: email"), 15, "delivery: postal");
    AddOrders({Customer("RF401001", "Storno").Code(), postal});
    ASSERT_EQ(
        Pay("paid.xml", {{"C-1", CreditXml("35.00", "RF401001")}, {"C-2", CreditXml("35.00", "RF762002")}})
            .Status,
        0);
    const TRun written = Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "1", "2"});
    ASSERT_EQ(written.Status, 0) << written.Err;
    ASSERT_TRUE(std::filesystem::exists(ArchivePath(2)));
    ASSERT_TRUE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));

    // An archive that takes no file: the cancellation is refused and no number is used.
    const std::string archive = Folder.Path + "invoices";
    std::filesystem::rename(archive, archive + ".kept");
    Folder.Write("invoices", "not a folder");
    const TRun refused = Book({"cancel", "--reason", "withdrawn", "1"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_NE(refused.Err.find("nothing was changed"), std::string::npos) << refused.Err;
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));
    std::filesystem::remove(archive);
    std::filesystem::rename(archive + ".kept", archive);
    EXPECT_FALSE(std::filesystem::exists(ArchivePath(3)));
    EXPECT_EQ(Field(Listed()[0], "payment-status"), "paid");

    const TRun cancelled = Book({"cancel", "--reason", "withdrawn", "1"});
    ASSERT_EQ(cancelled.Status, 0) << cancelled.Err;
    // The message written with the code the customer is now never to get leaves the outbox.
    const std::string message = Folder.Path + "outbox/RF401001.eml";
    EXPECT_FALSE(std::filesystem::exists(message));
    EXPECT_EQ(cancelled.Out, "1 RF401001 cancelled\n1 RF401001: its written message " + message +
                                 " is taken out of the outbox\n1 RF401001: credit note " + Number(3) +
                                 " for invoice " + Number(1) + ", written to " + Folder.Path +
                                 "outbox/RF401001." + Number(3) + ".eml\n");
    const TRun byPostCancelled = Book({"cancel", "--reason", "withdrawn", "2"});
    ASSERT_EQ(byPostCancelled.Status, 0) << byPostCancelled.Err;
    EXPECT_EQ(byPostCancelled.Out, "2 RF762002 cancelled\n2 RF762002: credit note " + Number(4) +
                                       " for invoice " + Number(2) + ", to print: " + ArchivePath(4) + "\n");

    const std::map<int, std::string> notes = ValidCreditNotes({3, 4});
    for (const auto& [count, xml] : notes) {
        EXPECT_NE(xml.find("<ram:GrandTotalAmount>35.00</ram:GrandTotalAmount>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<ram:IssuerAssignedID>" + Number(count - 2) + "</ram:IssuerAssignedID>"),
                  std::string::npos)
            << xml;
    }

    // The money goes back to the customer: nothing is left to credit.
    const TRun refunded = Pay("back.xml", {{"D-1", CreditXml("35.00", "Refund RF401001").Debit()}});
    ASSERT_EQ(refunded.Status, 0) << refunded.Err;
    EXPECT_EQ(refunded.Out.find("credit note"), std::string::npos) << refunded.Out;
    EXPECT_FALSE(std::filesystem::exists(ArchivePath(5)));
    const std::vector<QJsonObject> listed = Listed();
    EXPECT_EQ(Field(listed[0], "credit-notes"), Number(3));
    EXPECT_EQ(Field(listed[0], "payment-status"), "cancelled");
}

TEST_F(CreditNote, AnOrderGivenMoneyBackTwiceListsBothCreditNotesInTheirOrder)
{
    ShipThreePaidOrders();
    ASSERT_EQ(Book({"pay", Refunds()}).Status, 0);
    const TRun second = Book(
        {"pay",
         Folder.Write(
             "more.xml",
             StatementXml(EntryXml(
                 CreditXml("5.00", "").Structured("RF153003").Debit().Reversed().Identified("D-3", ""))))});
    ASSERT_EQ(second.Status, 0) << second.Err;
    EXPECT_TRUE(std::filesystem::exists(ArchivePath(6)));

    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    const std::string columns[][2] = {
        {Number(1), Number(4)}, {Number(2), ""}, {Number(3), Number(5) + " " + Number(6)}};
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Field(listed[row], "invoice"), columns[row][0]);
        EXPECT_EQ(Field(listed[row], "credit-notes"), columns[row][1]);
    }
}

} // namespace
