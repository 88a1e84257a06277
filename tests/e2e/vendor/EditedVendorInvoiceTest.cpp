// Built only in a build from the edited vendor file of EditedVendorBuildTest.cmake: an Austrian
// vendor at 20 % that uses the one-stop shop. Its intake, run as the vendor runs it, ships orders
// from consumers in Germany, Austria, another EU state and outside the EU, and gives a refund a
// credit note; every invoice is read back from the archive's PDF, names the Austrian seller at
// the rate of the consumer's country and passes the official EN 16931 rules and the CII schema.
#include "BookLetters.h"
#include "EinvoiceValidation.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "RunProgram.h"
#include "StatementXml.h"

#include <QJsonArray>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

// The edited vendor file's seller, as an invoice must name it.
const std::string SellerName = "M\xc3\xbcller & S\xc3\xb6hne Software GmbH";
const std::string SellerVatId = "ATU12345675";
const std::string SellerRegister = "FN 123456a, Landesgericht f\xc3\xbcr ZRS Graz";

// The day the runs take as today, and so the year of the invoices' numbers.
const std::string Today = "2025-03-14";

std::string Number(int count)
{
    return "RE2025-000" + std::to_string(count);
}

// The standard rate of an EU state as the intake's rates file gives it; empty for none.
std::string EuRate(const std::string& code)
{
    std::istringstream lines(FileBytes(BELMOTH_EU_VAT_RATES_FILE));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(code + "\t"))
            return line.substr(code.size() + 1, line.find('\t', code.size() + 1) - code.size() - 1);
    return "";
}

// Every element's text by the path of local names down to it, an attribute schemeID added as
// "@VA", so that a check names what it reads.
std::multimap<std::string, std::string> XmlTexts(const std::string& xml)
{
    std::multimap<std::string, std::string> texts;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::vector<std::string> path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::string name = reader.name().toString().toStdString();
            if (const QStringView scheme = reader.attributes().value("schemeID"); !scheme.isEmpty())
                name += "@" + scheme.toString().toStdString();
            path.push_back(name);
        } else if (reader.isEndElement()) {
            path.pop_back();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            std::string joined;
            for (const std::string& name : path)
                joined += "/" + name;
            texts.emplace(joined, reader.text().toString().toStdString());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

// The texts of the elements whose path ends with these names.
std::vector<std::string> Texts(const std::multimap<std::string, std::string>& texts,
                               const std::string& suffix)
{
    std::vector<std::string> found;
    for (const auto& [path, text] : texts)
        if (path.ends_with("/" + suffix))
            found.push_back(text);
    return found;
}

using TTexts = std::vector<std::string>;

struct TSale {
    std::string Reference;
    std::string Country;
    std::string Language;
    int Licences;
    std::string Euro;
    std::string Dollar;
    std::string CountryCode;
    std::string Category;
    // Empty for a sale outside VAT, which names no rate.
    std::string Rate;
};

// The edited prices: 19.90 euros for the first licence and 12.50 for each further one.
const TSale Sales[] = {
    // The one-stop shop: Germany's rate, declared in Austria.
    {"RF401001", "Deutschland", "de", 1, "19.90", "21.95", "DE", "S", "19"},
    {"RF762002", "\xc3\x96sterreich", "de", 3, "44.90", "51.85", "AT", "S", "20"},
    // Another member state at its own rate, one with a fraction (25.5 % since 2024).
    {"RF153003", "Suomi", "en", 2, "32.40", "36.90", "FI", "S", EuRate("FI")},
    {"RF514004", "USA", "en", 1, "19.90", "21.95", "US", "O", ""},
};

class EditedVendorInvoices : public ::testing::Test {
protected:
    EditedVendorInvoices()
    {
        const std::string prefix(ProductSettings::EnvironmentPrefix);
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat >> " + Folder.Path + "sent.log\n"));
        Environment.Set(prefix + "INTAKE_TODAY", Today);
        Environment.Set("HOME", Folder.Path);
        Environment.Set("XDG_DATA_HOME", Folder.Path + "data");
        Keygen = Script(Folder, "keygen.sh",
                        "echo \"$" + prefix + "REFERENCE\" >> " + Folder.Path + "keygen.log\necho KEY\n");
    }

    // The intake as the vendor runs it, on the book in the test's folder.
    std::string Intake(QStringList arguments)
    {
        arguments.insert(1, "--book");
        arguments.insert(2, QString::fromStdString(BookPath));
        return RunProgramForBytes(BELMOTH_INTAKE_PROGRAM, arguments).toStdString();
    }

    // The sales' letters scanned, paid in full by one statement and shipped with their mails.
    void ShipPaid(const std::vector<TSale>& sales)
    {
        QStringList add = {"add"};
        std::string entries;
        for (const TSale& sale : sales) {
            TBookLetter letter = Customer(sale.Reference, "Kunde " + sale.Reference);
            letter.Country = sale.Country;
            letter.Language = sale.Language;
            letter.Licences = sale.Licences;
            letter.Euro = sale.Euro;
            letter.Dollar = sale.Dollar;
            letter.Email = sale.Reference + "@example.com";
            letter.Date = "2025-03-10";
            add << QString::fromStdString(LetterImage(Folder.Path, sale.Reference + ".png", letter.Code()));
            TEntryXml entry = CreditXml(sale.Euro, sale.Reference).Identified("C-" + sale.Reference, "");
            entry.BookingDate = "2025-03-12";
            entries += EntryXml(entry);
        }
        Intake(add);
        Intake({"pay", QString::fromStdString(Folder.Write("paid.xml", StatementXml(entries)))});
        Intake({"ship", "--keygen", QString::fromStdString(Keygen), "--all", "--send"});
    }

    // What the stand-in program kept; empty when it kept nothing.
    std::string Log(const char* name) const { return FileBytes(Folder.Path + name); }

    std::vector<QJsonObject> Listed() { return JsonLines(Intake({"list", "--json"})); }

    std::string ArchivePath(int count) const { return Folder.Path + "invoices/" + Number(count) + ".pdf"; }

    std::string PageText(int count)
    {
        return RunProgramForBytes("pdftotext", {QString::fromStdString(ArchivePath(count)), "-"})
            .toStdString();
    }

    // The mail in the outbox carries its text and the archive's PDF byte for byte.
    void ExpectMailCarries(const std::string& message, const QString& text, int count)
    {
        SCOPED_TRACE(message);
        const QJsonObject mail =
            QJsonDocument::fromJson(
                RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT,
                                               QString::fromStdString(Folder.Path + "outbox/" + message)}))
                .object();
        EXPECT_EQ(mail["message_type"].toString(), "multipart/mixed");
        EXPECT_TRUE(mail["body"].toString().contains(text)) << mail["body"].toString().toStdString();
        EXPECT_TRUE(mail["defects"].toArray().isEmpty());
        const QJsonArray attachments = mail["attachments"].toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_EQ(attachments[0]["filename"].toString().toStdString(), Number(count) + ".pdf");
        EXPECT_EQ(attachments[0]["content_type"].toString(), "application/pdf");
        EXPECT_EQ(QByteArray::fromBase64(attachments[0]["base64"].toString().toLatin1()).toStdString(),
                  FileBytes(ArchivePath(count)));
    }

    // The seller of every invoice is the Austrian vendor in Graz; an invoice outside VAT names it
    // by its register number alone, as the rules ask (BR-O-02).
    static void ExpectAustrianSeller(const std::multimap<std::string, std::string>& texts, bool outsideVat)
    {
        EXPECT_EQ(Texts(texts, "SellerTradeParty/Name"), TTexts{SellerName});
        EXPECT_EQ(Texts(texts, "SellerTradeParty/PostalTradeAddress/CountryID"), TTexts{"AT"});
        EXPECT_EQ(Texts(texts, "SellerTradeParty/PostalTradeAddress/CityName"), TTexts{"Graz"});
        EXPECT_EQ(Texts(texts, "SellerTradeParty/SpecifiedLegalOrganization/ID"), TTexts{SellerRegister});
        EXPECT_EQ(Texts(texts, "SellerTradeParty/SpecifiedTaxRegistration/ID@VA"),
                  outsideVat ? TTexts{} : TTexts{SellerVatId});
    }

    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string Keygen;
};

TEST_F(EditedVendorInvoices, EachConsumerIsInvoicedByTheAustrianSellerAtTheRateOfTheirCountry)
{
    ASSERT_FALSE(Sales[2].Rate.empty()) << "the rates file has no line for Finland";
    ShipPaid({std::begin(Sales), std::end(Sales)});
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\nRF153003\nRF514004\n");
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), std::size(Sales));

    std::map<std::string, std::string> xml;
    for (std::size_t i = 0; i < std::size(Sales); ++i) {
        const TSale& sale = Sales[i];
        const int count = static_cast<int>(i) + 1;
        SCOPED_TRACE(sale.Country);
        EXPECT_EQ(Field(listed[i], "invoice"), Number(count));
        EXPECT_EQ(Field(listed[i], "country-code"), sale.CountryCode);
        struct stat status {};
        ASSERT_EQ(::stat(ArchivePath(count).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        const std::string& invoice = xml[Number(count) + ".xml"] = EmbeddedEinvoice(ArchivePath(count));
        const std::multimap<std::string, std::string> texts = XmlTexts(invoice);
        EXPECT_EQ(Texts(texts, "ExchangedDocument/TypeCode"), TTexts{"380"});
        EXPECT_EQ(Texts(texts, "ExchangedDocument/ID"), TTexts{Number(count)});
        ExpectAustrianSeller(texts, sale.Category == "O");
        EXPECT_EQ(Texts(texts, "BuyerTradeParty/PostalTradeAddress/CountryID"), TTexts{sale.CountryCode});
        EXPECT_EQ(Texts(texts, "ApplicableHeaderTradeSettlement/ApplicableTradeTax/CategoryCode"),
                  TTexts{sale.Category});
        const TTexts rates =
            Texts(texts, "ApplicableHeaderTradeSettlement/ApplicableTradeTax/RateApplicablePercent");
        if (sale.Rate.empty()) {
            EXPECT_EQ(rates, TTexts{});
        } else {
            ASSERT_EQ(rates.size(), 1u);
            EXPECT_EQ(std::stod(rates.front()), std::stod(sale.Rate)) << rates.front();
        }
        EXPECT_EQ(Texts(texts, "SpecifiedTradeSettlementHeaderMonetarySummation/GrandTotalAmount"),
                  TTexts{sale.Euro});
        EXPECT_EQ(Texts(texts, "SpecifiedTradeSettlementHeaderMonetarySummation/DuePayableAmount"),
                  TTexts{"0.00"});
        ExpectMailCarries(sale.Reference + ".eml", "KEY", count);
        EXPECT_NE(Log("sent.log").find(sale.Reference + "@example.com"), std::string::npos);
    }

    // The readable page says the same in the order's language.
    const std::string german = PageText(1);
    for (const std::string& shown : {"Rechnung " + Number(1), SellerName, SellerVatId,
                                     std::string("USt 19 %"), std::string("19,90 EUR")})
        EXPECT_NE(german.find(shown), std::string::npos) << shown << "\n" << german;
    EXPECT_NE(PageText(2).find("USt 20 %"), std::string::npos) << PageText(2);
    const std::string outside = PageText(4);
    for (const std::string& shown : {"Invoice " + Number(4), std::string("Not subject to Austrian VAT")})
        EXPECT_NE(outside.find(shown), std::string::npos) << shown << "\n" << outside;

    for (const auto& [name, verdict] : ValidateEinvoices(xml))
        EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();
}

TEST_F(EditedVendorInvoices, ARefundAfterShippingGivesAValidCreditNoteAtTheRateInvoiced)
{
    ShipPaid({Sales[0]});
    TEntryXml refund = CreditXml("10.00", "Refund " + Sales[0].Reference).Debit().Identified("D-1", "");
    refund.BookingDate = Today;
    const std::string taken =
        Intake({"pay", QString::fromStdString(Folder.Write("back.xml", StatementXml(EntryXml(refund))))});
    const std::string message = Sales[0].Reference + "." + Number(2) + ".eml";
    EXPECT_NE(taken.find("credit note " + Number(2) + " for invoice " + Number(1)), std::string::npos)
        << taken;
    EXPECT_EQ(Field(Listed().front(), "credit-notes"), Number(2));

    const std::string note = EmbeddedEinvoice(ArchivePath(2));
    const std::multimap<std::string, std::string> texts = XmlTexts(note);
    EXPECT_EQ(Texts(texts, "ExchangedDocument/TypeCode"), TTexts{"381"});
    EXPECT_EQ(Texts(texts, "InvoiceReferencedDocument/IssuerAssignedID"), TTexts{Number(1)});
    ExpectAustrianSeller(texts, false);
    EXPECT_EQ(Texts(texts, "ApplicableHeaderTradeSettlement/ApplicableTradeTax/RateApplicablePercent"),
              TTexts{"19"});
    EXPECT_EQ(Texts(texts, "SpecifiedTradeSettlementHeaderMonetarySummation/GrandTotalAmount"),
              TTexts{"10.00"});
    EXPECT_EQ(Texts(texts, "SpecifiedTradeSettlementHeaderMonetarySummation/TaxBasisTotalAmount"),
              TTexts{"8.40"});
    ExpectMailCarries(message, "Gutschrift", 2);

    const std::map<std::string, TEinvoiceVerdict> verdicts = ValidateEinvoices({{Number(2) + ".xml", note}});
    EXPECT_TRUE(verdicts.at(Number(2) + ".xml").Valid()) << verdicts.at(Number(2) + ".xml").Text();
}

} // namespace
