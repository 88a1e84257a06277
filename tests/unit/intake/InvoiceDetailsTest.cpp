// What an invoice needs beyond the letter, as the vendor sets it with correct: a business
// customer's VAT ID, which makes a sale to another EU country a reverse charge, and the currency
// of a letter's cash or cheque, in which the invoice is then made; each invoice the ship run
// makes passes the official EN 16931 rules.
#include "EinvoiceValidation.h"
#include "RunProgram.h"
#include "ShipFixture.h"
#include "StatementXml.h"

#include <filesystem>
#include <map>

namespace {

class InvoiceDetails : public Ship {
protected:
    TRun Correct(const std::string& order, const std::vector<std::string>& values)
    {
        std::vector<std::string> arguments = {"correct", "--reason", "asked in the comments", order};
        arguments.insert(arguments.end(), values.begin(), values.end());
        return Book(arguments);
    }

    // The XML of the order's invoice, as the PDF in the archive carries it.
    std::string InvoiceXml(const QJsonObject& order)
    {
        return EmbeddedEinvoice(Folder.Path + "invoices/" + Field(order, "invoice") + ".pdf");
    }

    // Every invoice the book's orders have, checked with the official rules.
    void ExpectValid(const std::vector<QJsonObject>& orders)
    {
        std::map<std::string, std::string> xml;
        for (const QJsonObject& order : orders)
            if (!Field(order, "invoice").empty())
                xml[Field(order, "invoice") + ".xml"] = InvoiceXml(order);
        ASSERT_FALSE(xml.empty());
        for (const auto& [name, verdict] : ValidateEinvoices(xml))
            EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();
    }
};

std::string Letter(const std::string& reference, const std::string& country, const std::string& comments = "",
                   const std::string& payment = "cash", const std::string& language = "de")
{
    TBookLetter letter = Customer(reference, "Firma " + reference, payment);
    letter.Country = country;
    letter.Comments = comments;
    letter.Language = language;
    return letter.Code();
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_F(InvoiceDetails, AnAustrianBusinessWithItsVatIdIsInvoicedByReverseChargeAHomeOneWithVat)
{
    AddOrders({Letter("RF401001", "\xc3\x96sterreich", "Bitte Rechnung mit UID ATU 1234 5675"),
               Letter("RF762002", "Deutschland", "USt-IdNr. DE136695984"),
               CdCashOrder("RF153003", "Firma RF153003", "AT")});
    const TRun corrected = Correct("1", {"vat-id=atu 1234 5675"});
    ASSERT_EQ(corrected.Status, 0) << corrected.Err;
    ASSERT_EQ(Correct("2", {"vat-id=DE 136 695 984"}).Status, 0);
    ASSERT_EQ(Correct("3", {"vat-id=ATU12345675"}).Status, 0);
    const std::vector<QJsonObject> before = Listed();
    EXPECT_EQ(Field(before[0], "vat-id"), "ATU12345675");
    EXPECT_EQ(Field(before[1], "vat-id"), "DE136695984");

    const TRun run = ShipOrders({"1", "2", "3"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<QJsonObject> listed = Listed();
    // Licences on a CD to a business in another EU country: goods sent there tax-free, the
    // country they went to named (BR-IC-02, BR-IC-12).
    const std::string goods = InvoiceXml(listed[2]);
    EXPECT_TRUE(Holds(goods, "<ram:CategoryCode>K</ram:CategoryCode>")) << goods;
    EXPECT_FALSE(Holds(goods, "<ram:CategoryCode>AE</ram:CategoryCode>")) << goods;
    EXPECT_TRUE(Holds(goods, "<ram:ShipToTradeParty>")) << goods;
    EXPECT_TRUE(Holds(goods, "<ram:ID schemeID=\"VA\">ATU12345675</ram:ID>")) << goods;
    const std::string austrian = InvoiceXml(listed[0]);
    // Reverse charge: no VAT, both VAT IDs, the note why (BR-AE-02, BR-AE-10).
    EXPECT_TRUE(Holds(austrian, "<ram:CategoryCode>AE</ram:CategoryCode>")) << austrian;
    EXPECT_TRUE(Holds(austrian, "<ram:ID schemeID=\"VA\">ATU12345675</ram:ID>")) << austrian;
    EXPECT_TRUE(Holds(austrian, "<ram:ID schemeID=\"VA\">DE123456788</ram:ID>")) << austrian;
    EXPECT_TRUE(Holds(austrian, "<ram:TaxTotalAmount currencyID=\"EUR\">0.00</ram:TaxTotalAmount>"))
        << austrian;
    // At home the business pays the VAT, and the invoice names it by its VAT ID.
    const std::string german = InvoiceXml(listed[1]);
    EXPECT_TRUE(Holds(german, "<ram:CategoryCode>S</ram:CategoryCode>")) << german;
    EXPECT_TRUE(Holds(german, "<ram:RateApplicablePercent>19")) << german;
    EXPECT_TRUE(Holds(german, "<ram:ID schemeID=\"VA\">DE136695984</ram:ID>")) << german;
    const std::string page =
        RunProgramForBytes(
            "pdftotext",
            {QString::fromStdString(Folder.Path + "invoices/" + Field(listed[0], "invoice") + ".pdf"), "-"})
            .toStdString();
    EXPECT_TRUE(Holds(page, "ATU12345675")) << page;
    ExpectValid(listed);

    // The invoice is never made anew: its VAT ID stays as it was issued.
    const TRun late = Correct("1", {"vat-id="});
    EXPECT_EQ(late.Status, 1);
    EXPECT_EQ(late.Err, "belmoth-intake: 1: vat-id: it has its invoice " + Field(listed[0], "invoice") +
                            " already, which stays as it was issued; nothing was changed\n");
    EXPECT_EQ(Field(Listed()[0], "vat-id"), "ATU12345675");
}

TEST_F(InvoiceDetails, AVatIdOrCurrencyThatCannotBeTheOrdersIsRefusedWithItsReason)
{
    AddOrders(
        {Letter("RF401001", "\xc3\x96sterreich"), Letter("RF762002", "Deutschland", "", "wire-transfer")});
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"vat-id=ATU12345678"}, "1: vat-id: \"ATU12345678\" has a wrong check digit: mistyped?"},
        {{"vat-id=ATU1234567"}, "1: vat-id: \"ATU1234567\" is not of the shape ATU and 8 digits"},
        {{"vat-id=GR123456789"}, "1: vat-id: Greece's VAT IDs begin with EL"},
        {{"vat-id=CHE123456789"}, "1: vat-id: \"CHE123456789\" begins with no EU state's prefix"},
        {{"vat-id=DE123456788"},
         "1: vat-id: the VAT ID DE123456788 is one of DE, the customer's country AT: correct the country "
         "first"},
        // The country corrected first, in the same command, makes it the customer's.
        {{"country=Schweiz", "vat-id=ATU12345675"},
         "the VAT ID ATU12345675 is one of AT, the customer's country CH"},
        {{"currency=GBP"}, "1: currency: \"GBP\" is no currency of the prices: EUR or USD"},
    };
    for (const auto& [values, reason] : cases) {
        SCOPED_TRACE(reason);
        const TRun run = Correct("1", values);
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(Holds(run.Err, reason)) << run.Err;
        EXPECT_TRUE(run.Err.ends_with("; nothing was changed\n")) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
    const TRun transfer = Correct("2", {"currency=USD"});
    EXPECT_EQ(transfer.Status, 1);
    EXPECT_TRUE(Holds(transfer.Err, "an order paid by transfer is paid in euros")) << transfer.Err;
    const std::vector<QJsonObject> listed = Listed();
    EXPECT_EQ(Field(listed[0], "vat-id"), "");
    EXPECT_EQ(Field(listed[0], "country"), "\xc3\x96sterreich");
    EXPECT_EQ(Field(listed[0], "currency"), "EUR");
    // An empty value takes a VAT ID away again.
    ASSERT_EQ(Correct("1", {"vat-id=ATU12345675"}).Status, 0);
    ASSERT_EQ(Correct("1", {"vat-id="}).Status, 0);
    EXPECT_EQ(Field(Listed()[0], "vat-id"), "");
}

TEST_F(InvoiceDetails, CommentsThatAskForAnInvoiceWaitForTheVendorUntilTheVatIdIsSet)
{
    const std::pair<std::string, bool> comments[] = {
        {"Bitte Rechnung mit UID ATU12345675", true},
        {"Prosz\xc4\x99 o faktur\xc4\x99 VAT", true},
        {"Please send an invoice to our company", true},
        {"NIP PL5261040828", true},
        {"Bitte an die Rechnungsadresse", true},
        {"Private use only, thanks", false},
        {"Tel 0123 4567890", false},
        {"", false},
    };
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < std::size(comments); ++i)
        letters.push_back(
            Letter("RF" + std::to_string(401001 + 1000 * i).substr(0, 6), "Deutschland", comments[i].first));
    AddOrders(letters);
    const auto reasons = [&] {
        std::map<std::string, std::string> byId;
        for (const QJsonObject& row : Listed({"--attention"}))
            byId[Field(row, "id")] = Field(row, "attention");
        return byId;
    };
    std::map<std::string, std::string> listed = reasons();
    for (std::size_t i = 0; i < std::size(comments); ++i)
        EXPECT_EQ(Holds(listed[std::to_string(i + 1)], "invoice-details-in-comments"), comments[i].second)
            << comments[i].first << ": " << listed[std::to_string(i + 1)];
    ASSERT_EQ(Correct("1", {"vat-id=ATU12345675", "country=AT"}).Status, 1);
    ASSERT_EQ(Correct("1", {"country=AT", "vat-id=ATU12345675"}).Status, 0);
    EXPECT_FALSE(Holds(reasons()["1"], "invoice-details-in-comments"));
}

TEST_F(InvoiceDetails, ADollarOrderIsInvoicedInDollarsWithItsVatInEurosAtTheMonthsRate)
{
    // A US customer's cheque, a German consumer's dollar bills, and a euro order beside them.
    AddOrders({Letter("RF153003", "USA", "", "check", "en"), Letter("RF401001", "Deutschland"),
               Letter("RF762002", "Deutschland")});
    ASSERT_EQ(Correct("1", {"currency=USD"}).Status, 0);
    ASSERT_EQ(Correct("2", {"currency=USD"}).Status, 0);

    // Without the rate the German dollar order cannot state its VAT in euros; the others ship.
    const TRun withoutRate =
        Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--all"});
    EXPECT_EQ(withoutRate.Status, 1);
    EXPECT_TRUE(Holds(withoutRate.Err,
                      "RF401001 is not shipped: its invoice in US dollars charges VAT, which it "
                      "must state in euros too: give the month's rate with --usd-per-eur RATE"))
        << withoutRate.Err;
    std::vector<QJsonObject> listed = Listed();
    EXPECT_EQ(Field(listed[0], "currency"), "USD");
    EXPECT_NE(Field(listed[0], "shipped"), "");
    EXPECT_EQ(Field(listed[1], "shipped"), "");
    EXPECT_EQ(Field(listed[1], "invoice"), "");
    EXPECT_NE(Field(listed[2], "shipped"), "");

    const TRun badRate = Book(
        {"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--usd-per-eur", "1,0842", "2"});
    EXPECT_EQ(badRate.Status, 2);
    EXPECT_TRUE(Holds(badRate.Err, "--usd-per-eur \"1,0842\" is no rate")) << badRate.Err;
    const TRun withRate = Book(
        {"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--usd-per-eur", "1.0842", "2"});
    ASSERT_EQ(withRate.Status, 0) << withRate.Err;
    listed = Listed();

    // The US customer: the dollar price, no VAT, none in euros either, paid by the cheque.
    const std::string american = InvoiceXml(listed[0]);
    EXPECT_TRUE(Holds(american, "<ram:InvoiceCurrencyCode>USD</ram:InvoiceCurrencyCode>")) << american;
    EXPECT_TRUE(Holds(american, "<ram:GrandTotalAmount>34.85</ram:GrandTotalAmount>")) << american;
    EXPECT_TRUE(Holds(american, "<ram:TotalPrepaidAmount>34.85</ram:TotalPrepaidAmount>")) << american;
    EXPECT_TRUE(Holds(american, "<ram:TaxTotalAmount currencyID=\"EUR\">0.00</ram:TaxTotalAmount>"))
        << american;
    // The German consumer: 19 % of the dollar price, 5.56 dollars, are 5.13 euros at 1.0842.
    const std::string german = InvoiceXml(listed[1]);
    EXPECT_TRUE(Holds(german, "<ram:InvoiceCurrencyCode>USD</ram:InvoiceCurrencyCode>")) << german;
    EXPECT_TRUE(Holds(german, "<ram:TaxCurrencyCode>EUR</ram:TaxCurrencyCode>")) << german;
    EXPECT_TRUE(Holds(german, "<ram:GrandTotalAmount>34.85</ram:GrandTotalAmount>")) << german;
    EXPECT_TRUE(Holds(german, "<ram:TaxTotalAmount currencyID=\"USD\">5.56</ram:TaxTotalAmount>")) << german;
    EXPECT_TRUE(Holds(german, "<ram:TaxTotalAmount currencyID=\"EUR\">5.13</ram:TaxTotalAmount>")) << german;
    // The readable page states it too.
    const std::string page =
        RunProgramForBytes(
            "pdftotext",
            {QString::fromStdString(Folder.Path + "invoices/" + Field(listed[1], "invoice") + ".pdf"), "-"})
            .toStdString();
    EXPECT_TRUE(Holds(page, "USt in Euro")) << page;
    EXPECT_TRUE(Holds(page, "5,13 EUR")) << page;
    EXPECT_TRUE(Holds(page, "34,85 USD")) << page;
    // The euro order stays in euros at the euro price.
    const std::string euro = InvoiceXml(listed[2]);
    EXPECT_TRUE(Holds(euro, "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>")) << euro;
    EXPECT_TRUE(Holds(euro, "<ram:GrandTotalAmount>35.00</ram:GrandTotalAmount>")) << euro;
    ExpectValid(listed);

    const TRun late = Correct("2", {"currency=EUR"});
    EXPECT_EQ(late.Status, 1);
    EXPECT_TRUE(Holds(late.Err, "currency: it has its invoice " + Field(listed[1], "invoice"))) << late.Err;

    // The money given back by transfer, in euros, is credited in dollars as its share of the price,
    // with the VAT in euros the invoice stated, not converted anew.
    TEntryXml refund = CreditXml("35.00", "RF401001").Debit();
    refund.BookingDate = Field(listed[1], "shipped");
    const TRun refunded = Book({"pay", Folder.Write("refund.xml", StatementXml(EntryXml(refund)))});
    ASSERT_EQ(refunded.Status, 0) << refunded.Err;
    const std::string number = Field(Listed()[1], "credit-notes");
    ASSERT_FALSE(number.empty());
    const std::string credit = EmbeddedEinvoice(Folder.Path + "invoices/" + number + ".pdf");
    EXPECT_TRUE(Holds(credit, "<ram:InvoiceCurrencyCode>USD</ram:InvoiceCurrencyCode>")) << credit;
    EXPECT_TRUE(Holds(credit, "<ram:GrandTotalAmount>34.85</ram:GrandTotalAmount>")) << credit;
    EXPECT_TRUE(Holds(credit, "<ram:TaxTotalAmount currencyID=\"EUR\">5.13</ram:TaxTotalAmount>")) << credit;
    const std::map<std::string, std::string> noted = {{number + ".xml", credit}};
    for (const auto& [name, verdict] : ValidateEinvoices(noted))
        EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();
}
