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

    std::string EmbeddedXml(const std::string& pdf)
    {
        const std::string saved = Folder.Path + "saved.xml";
        std::filesystem::remove(saved);
        RunProgramForBytes("pdfdetach",
                           {"-save", "1", "-o", QString::fromStdString(saved), QString::fromStdString(pdf)});
        return FileBytes(saved);
    }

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
        xml[Number(count) + ".xml"] = EmbeddedXml(ArchivePath(count));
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
