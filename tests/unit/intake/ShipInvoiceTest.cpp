// The invoice every order gets when the ship run writes it: what the customer is mailed, what the
// vendor prints and what the archive keeps are one PDF, whose EN 16931 XML the official rules pass.
#include "BookOpening.h"
#include "EinvoiceValidation.h"
#include "ProductPrice.h"
#include "RunProgram.h"
#include "ShipFixture.h"

#include <QJsonArray>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

class ShipInvoice : public Ship {
protected:
    std::string InvoicePath(const std::string& number) const
    {
        return Folder.Path + "invoices/" + number + ".pdf";
    }

    QJsonObject ReadMail(const std::string& path)
    {
        return QJsonDocument::fromJson(
                   RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT, QString::fromStdString(path)}))
            .object();
    }

    std::string Year() const { return Today().substr(0, 4); }
};

std::string InCountry(const std::string& reference, const std::string& country, const std::string& language)
{
    // Each a customer of its own, or they would be taken for likely duplicates.
    TBookLetter letter = Customer(reference, "Kunde " + reference, "cash");
    letter.Country = country;
    letter.Language = language;
    return letter.Code();
}

std::string CdOrder(const std::string& reference, const std::string& country = "Deutschland")
{
    return CdCashOrder(reference, "Scheibe " + reference, country);
}

} // namespace

TEST_F(ShipInvoice, EveryOrderShippedHasAValidInvoiceMailedOrPrintedAndKeptInTheArchive)
{
    AddOrders({InCountry("RF401001", "Deutschland", "de"), InCountry("RF762002", "\xc3\x96sterreich", "de"),
               InCountry("RF153003", "USA", "en"), CdOrder("RF514004"), CdOrder("RF875005", "Kanada")});
    const TRun run = Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--all"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 5u);
    std::map<std::string, std::string> xml;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string number = "RE" + Year() + "-000" + std::to_string(i + 1);
        SCOPED_TRACE(number);
        EXPECT_EQ(Field(listed[i], "invoice"), number);
        const std::string pdf = InvoicePath(number);
        struct stat status {};
        ASSERT_EQ(::stat(pdf.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        xml[number + ".xml"] = EmbeddedEinvoice(pdf);
        numbers.push_back(number);
    }
    // The readable page in the order's language, with what the law asks it to show.
    const std::string german =
        RunProgramForBytes("pdftotext", {QString::fromStdString(InvoicePath(numbers[0])), "-"}).toStdString();
    for (const std::string& shown :
         {"Rechnung " + numbers[0], std::string("Quorvane Software GmbH"), std::string("DE123456788"),
          std::string("A Kunde RF401001"), std::string("RF401001"), std::string("USt 19 %"),
          std::string("5,59 EUR"), std::string("35,00 EUR")})
        EXPECT_NE(german.find(shown), std::string::npos) << shown << "\n" << german;
    const std::string english =
        RunProgramForBytes("pdftotext", {QString::fromStdString(InvoicePath(numbers[2])), "-"}).toStdString();
    EXPECT_NE(english.find("Invoice " + numbers[2]), std::string::npos) << english;
    EXPECT_NE(english.find("Not subject to German VAT"), std::string::npos) << english;
    // An Austrian consumer without the one-stop shop pays the German rate.
    EXPECT_NE(xml[numbers[1] + ".xml"].find("<ram:RateApplicablePercent>19"), std::string::npos);
    EXPECT_NE(xml[numbers[3] + ".xml"].find("CD"), std::string::npos);
    // Licences on a CD go with it as goods: sent outside the EU, the whole order is an export.
    const std::string& exported = xml[numbers[4] + ".xml"];
    EXPECT_EQ(exported.find("<ram:CategoryCode>O"), std::string::npos) << exported;
    EXPECT_NE(exported.find("<ram:CategoryCode>G"), std::string::npos) << exported;

    for (const auto& [name, verdict] : ValidateEinvoices(xml))
        EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();

    // The mail carries its text unchanged and the archive's PDF byte for byte.
    const QJsonObject mail = ReadMail(Folder.Path + "outbox/RF401001.eml");
    EXPECT_EQ(mail["message_type"].toString(), "multipart/mixed");
    EXPECT_EQ(mail["content_type"].toString(), "text/plain");
    EXPECT_EQ(mail["body"].toString(), "KEY\n");
    EXPECT_TRUE(mail["defects"].toArray().isEmpty());
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["filename"].toString().toStdString(), numbers[0] + ".pdf");
    EXPECT_EQ(attachments[0]["content_type"].toString(), "application/pdf");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["base64"].toString().toLatin1()).toStdString(),
              FileBytes(InvoicePath(numbers[0])));
    // The CD goes by post: its invoice is printed after the letters.
    EXPECT_NE(run.Out.find("4 RF514004 invoice to print: " + InvoicePath(numbers[3]) + "\n"),
              std::string::npos)
        << run.Out;
    EXPECT_TRUE(run.Out.ends_with("5 RF875005 invoice to print: " + InvoicePath(numbers[4]) + "\n"))
        << run.Out;
}

TEST_F(ShipInvoice, AnOrderShippedAgainKeepsItsInvoiceAndAnOrderWithoutACountryHasNone)
{
    AddOrders({InCountry("RF401001", "Deutschland", "de"), InCountry("RF762002", "Europa", "de")});
    const TRun first = ShipOrders({"1", "2"});
    EXPECT_EQ(first.Status, 1);
    EXPECT_NE(first.Err.find("RF762002 is not shipped: its country \"Europa\" reads as no country's code"),
              std::string::npos)
        << first.Err;
    const std::string number = "RE" + Year() + "-0001";
    const std::string kept = FileBytes(InvoicePath(number));
    const TRun again =
        Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--again", "1"});
    ASSERT_EQ(again.Status, 0) << again.Err;
    const std::vector<QJsonObject> listed = Listed();
    EXPECT_EQ(Field(listed[0], "invoice"), number);
    EXPECT_EQ(Field(listed[1], "invoice"), "");
    EXPECT_EQ(FileBytes(InvoicePath(number)), kept);
    EXPECT_FALSE(std::filesystem::exists(InvoicePath("RE" + Year() + "-0002")));
}
