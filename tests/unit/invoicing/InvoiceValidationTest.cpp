// Every kind of invoice the vendor issues, written as XML and run through the official EN 16931
// rules and the CII schema in one go, beside the official examples and invoices broken on
// purpose, which show that the check itself tells right from wrong.
#include "Cents.h"
#include "CrossIndustryInvoice.h"
#include "EinvoiceValidation.h"
#include "InvoiceAmounts.h"
#include "IssuedInvoiceReading.h"
#include "IssuedInvoiceFigures.h"
#include "SampleInvoices.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace SampleInvoices;

constexpr const char* GermanSmallBusinessNote = "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.";
constexpr const char* AustrianSmallBusinessNote =
    "Umsatzsteuerfrei aufgrund der Kleinunternehmerregelung gemäß § 6 Abs. 1 Z 27 UStG.";

struct TCase {
    TInvoice Invoice;
    // What the customer paid, which the invoice's total must be to the cent.
    long long CustomerPaysCents = 0;
};

TInvoice OutsideEu()
{
    TInvoiceBuyer buyer{
        "Jane Doe", {"12 Main Street", "94105", "San Francisco", "US"}, "", "jane@example.com"};
    TInvoice invoice = PaidOrder(GermanCompany(), buyer, 2, false, TVatCategory::Export, 0,
                                 "Not taxable in Germany: the customer is outside the EU.");
    invoice.Language = TInvoiceLanguage::English;
    invoice.Currency = "USD";
    invoice.VatInEuroCents = 0;
    invoice.Lines =
        OrderInvoiceLines(2, false, PriceCurrency::Dollar, invoice.Language, TVatCategory::Export, 0);
    invoice.PaidCents = ProductPriceCents(2, PriceCurrency::Dollar, false);
    return invoice;
}

TInvoice GermanConsumerInDollars()
{
    TInvoice invoice = PaidOrder(GermanCompany(), GermanConsumer(), 1, true, TVatCategory::Standard, 1900);
    invoice.Currency = "USD";
    invoice.VatInEuroCents = 360;
    invoice.Lines =
        OrderInvoiceLines(1, true, PriceCurrency::Dollar, invoice.Language, TVatCategory::Standard, 1900);
    invoice.PaidCents = ProductPriceCents(1, PriceCurrency::Dollar, true);
    return invoice;
}

TInvoice ReverseCharge()
{
    TInvoiceBuyer business{"Bauer Planung GmbH",
                           {"Marktplatz 2", "80331", "München", "DE"},
                           "DE811569869",
                           "buchhaltung@bauer.example"};
    return PaidOrder(AustrianCompany(), business, 30, false, TVatCategory::ReverseCharge, 0,
                     "Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge).");
}

TInvoice VolumeOrder()
{
    TInvoiceBuyer business{"Bauer Planung GmbH",
                           {"Marktplatz 2", "80331", "München", "DE"},
                           "DE811569869",
                           "buchhaltung@bauer.example"};
    return PaidOrder(GermanCompany(), business, 30, false, TVatCategory::Standard, 1900);
}

TInvoice RefundAfterShipping()
{
    TInvoice invoice = PaidOrder(GermanCompany(), GermanConsumer(), 3, false, TVatCategory::Standard, 1900);
    invoice.Type = TInvoiceType::CreditNote;
    invoice.Number = "R2026-0057";
    invoice.IssueDate = {2027, 1, 8};
    invoice.Corrects = TCorrectedInvoice{"R2026-0042", {2026, 12, 19}};
    return invoice;
}

// The standard rate of Finland, 25.5 %, for a consumer there by the one-stop shop.
TInvoice FinnishConsumer()
{
    TInvoiceBuyer buyer{
        "Aino Virtanen", {"Mannerheimintie 1", "00100", "Helsinki", "FI"}, "", "aino@example.com"};
    return PaidOrder(AustrianCompany(), buyer, 4, true, TVatCategory::Standard, 2550);
}

TInvoice AustrianSmallBusinessPaidByCheque()
{
    TInvoice invoice = PaidOrder(AustrianSmallBusiness(), AustrianConsumer(), 2, false, TVatCategory::Exempt,
                                 0, AustrianSmallBusinessNote);
    invoice.PaymentMeans = TPaymentMeans::Cheque;
    invoice.PayeeIban.clear();
    return invoice;
}

// Outside the scope of VAT the seller is named by its register number, its VAT ID left out.
TInvoice NotSubject()
{
    TInvoiceBuyer buyer{
        "Jane Doe", {"12 Main Street", "94105", "San Francisco", "US"}, "", "jane@example.com"};
    return PaidOrder(GermanCompany(), buyer, 1, false, TVatCategory::NotSubject, 0,
                     "Nicht im Inland steuerbar.");
}

// Licences on a CD go with it as goods: exported outside the EU, sent to a business in another
// EU country tax-free, where it names the country they went to.
TInvoice CdOutsideEu()
{
    TInvoiceBuyer buyer{"Jean Tremblay", {"1 rue Principale", "H2X 1Y4", "Montréal", "CA"}, "", ""};
    return PaidOrder(GermanCompany(), buyer, 3, true, TVatCategory::Export, 0,
                     "Steuerfreie Ausfuhrlieferung.");
}

TInvoice IntraCommunityCd()
{
    TInvoiceBuyer business{"Holzbau Gruber GmbH", {"Hauptplatz 3", "8010", "Graz", "AT"}, "ATU13585627", ""};
    return PaidOrder(GermanCompany(), business, 5, true, TVatCategory::IntraCommunity, 0,
                     "Steuerfreie innergemeinschaftliche Lieferung.");
}

TInvoice XmlSpecials()
{
    TInvoiceBuyer buyer{"Müller & Söhne <Łódź> \"Ost\" 'Ţară'",
                        {"Straße der Einheit 1 & 2", "90-001", "Łódź", "PL"},
                        "",
                        "a&b@example.com"};
    return PaidOrder(GermanCompany(), buyer, 1, false, TVatCategory::Standard, 1900);
}

TInvoice AmountStillDue()
{
    TInvoice invoice = PaidOrder(GermanCompany(), GermanConsumer(), 2, false, TVatCategory::Standard, 1900);
    invoice.PaidCents = 1000;
    return invoice;
}

std::map<std::string, TCase> Cases()
{
    const auto euros = [](int licences, bool withCd) {
        return ProductPriceCents(licences, PriceCurrency::Euro, withCd);
    };
    return {
        {"german-vendor-19.xml",
         {PaidOrder(GermanCompany(), GermanConsumer(), 1, false, TVatCategory::Standard, 1900),
          euros(1, false)}},
        // 35.00: the lines' VAT rounded one by one is 2.39 + 3.19 = 5.58, the category's 5.59.
        {"rounding-per-category.xml",
         {PaidOrder(GermanCompany(), GermanConsumer(), 3, false, TVatCategory::Standard, 1900),
          euros(3, false)}},
        {"german-small-business.xml",
         {PaidOrder(GermanSmallBusiness(), GermanConsumer(), 1, false, TVatCategory::Exempt, 0,
                    GermanSmallBusinessNote),
          euros(1, false)}},
        {"austrian-small-business.xml", {AustrianSmallBusinessPaidByCheque(), euros(2, false)}},
        {"austrian-vendor-20.xml",
         {PaidOrder(AustrianCompany(), AustrianConsumer(), 2, false, TVatCategory::Standard, 2000),
          euros(2, false)}},
        // 43.95 at 20 %: no net adds up to it, and the lines' VAT one by one is a cent less.
        {"austrian-vendor-20-cd.xml",
         {PaidOrder(AustrianCompany(), AustrianConsumer(), 3, true, TVatCategory::Standard, 2000),
          euros(3, true)}},
        {"austrian-oss-german-consumer.xml",
         {PaidOrder(AustrianCompany(), GermanConsumer(), 3, true, TVatCategory::Standard, 1900),
          euros(3, true)}},
        {"reverse-charge.xml", {ReverseCharge(), euros(30, false)}},
        {"austrian-oss-finnish-consumer.xml", {FinnishConsumer(), euros(4, true)}},
        {"not-subject.xml", {NotSubject(), euros(1, false)}},
        {"outside-eu.xml", {OutsideEu(), ProductPriceCents(2, PriceCurrency::Dollar, false)}},
        {"german-consumer-in-dollars.xml",
         {GermanConsumerInDollars(), ProductPriceCents(1, PriceCurrency::Dollar, true)}},
        {"cd-order.xml",
         {PaidOrder(GermanCompany(), GermanConsumer(), 2, true, TVatCategory::Standard, 1900),
          euros(2, true)}},
        {"volume-order.xml", {VolumeOrder(), euros(30, false)}},
        {"cd-outside-eu.xml", {CdOutsideEu(), euros(3, true)}},
        {"intra-community-cd.xml", {IntraCommunityCd(), euros(5, true)}},
        {"credit-note-refund.xml", {RefundAfterShipping(), euros(3, false)}},
        {"xml-specials.xml", {XmlSpecials(), euros(1, false)}},
        {"amount-still-due.xml", {AmountStillDue(), euros(2, false)}},
    };
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("no \"" + from + "\" to replace");
    return text.replace(at, from.size(), to);
}

// Every order of up to 60 licences, with and without a CD, at the rates a vendor here charges,
// where the rounding of the amounts meets each rule of the cents.
std::map<std::string, std::string> EveryOrderUpTo60Licences()
{
    std::map<std::string, std::string> files;
    for (const int rate : {1900, 2000, 2550})
        for (int licences = 1; licences <= 60; ++licences)
            for (const bool withCd : {false, true})
                files["order-" + std::to_string(rate) + "-" + std::to_string(licences) +
                      (withCd ? "-cd" : "") + ".xml"] =
                    CrossIndustryInvoiceXml(PaidOrder(AustrianCompany(), GermanConsumer(), licences, withCd,
                                                      TVatCategory::Standard, rate));
    return files;
}

// Each breaks one thing the check must see, and the rule that says so.
struct TBroken {
    std::string Name;
    std::string Xml;
    std::string Rule;
};

std::vector<TBroken> BrokenInvoices()
{
    const std::string german = CrossIndustryInvoiceXml(Cases().at("german-vendor-19.xml").Invoice);
    const std::string exempt = CrossIndustryInvoiceXml(Cases().at("german-small-business.xml").Invoice);
    const std::string credit = CrossIndustryInvoiceXml(RefundAfterShipping());
    return {
        {"broken-grand-total.xml",
         Replaced(german, "<ram:GrandTotalAmount>15.00", "<ram:GrandTotalAmount>15.01"), "BR-CO-15"},
        {"broken-no-exemption-reason.xml",
         Replaced(exempt,
                  "<ram:ExemptionReason>" + std::string(GermanSmallBusinessNote) + "</ram:ExemptionReason>",
                  ""),
         "BR-E-10"},
        {"broken-no-seller-identifier.xml",
         Replaced(Replaced(exempt, "DE987654321", ""), "schemeID=\"VA\"", "schemeID=\"XX\""), "BR-CO-26"},
        {"broken-line-sum.xml", Replaced(german, "<ram:LineTotalAmount>12.61", "<ram:LineTotalAmount>12.60"),
         "BR-CO-10"},
        {"broken-credit-note-type.xml", Replaced(credit, "<ram:TypeCode>381", "<ram:TypeCode>999"),
         "BR-CL-01"},
        {"broken-schema.xml",
         Replaced(german, "<ram:CityName>Berlin</ram:CityName>", "<ram:Town>Berlin</ram:Town>"), ""},
    };
}

// The invoices of every case, the official examples and the broken ones, checked in one run
// (one test, so that ctest starts Java once).
TEST(InvoiceValidation, TheOfficialRulesPassEveryInvoiceAndFailEveryBrokenOne)
{
    const std::map<std::string, std::string> examples = OfficialExampleInvoices();
    ASSERT_EQ(examples.size(), 15u);
    std::map<std::string, std::string> files = examples;
    for (const auto& [name, testCase] : Cases())
        files[name] = CrossIndustryInvoiceXml(testCase.Invoice);
    for (const TBroken& broken : BrokenInvoices())
        files[broken.Name] = broken.Xml;
    const std::map<std::string, std::string> orders = EveryOrderUpTo60Licences();
    files.insert(orders.begin(), orders.end());
    const std::map<std::string, TEinvoiceVerdict> verdicts = ValidateEinvoices(files);

    for (const auto& [name, xml] : examples)
        EXPECT_TRUE(verdicts.at(name).Valid()) << "the official " << name << ": " << verdicts.at(name).Text();
    for (const auto& [name, testCase] : Cases())
        EXPECT_TRUE(verdicts.at(name).Valid()) << name << ": " << verdicts.at(name).Text();
    for (const auto& [name, xml] : orders)
        EXPECT_TRUE(verdicts.at(name).Valid()) << name << ": " << verdicts.at(name).Text();
    for (const TBroken& broken : BrokenInvoices()) {
        const TEinvoiceVerdict& verdict = verdicts.at(broken.Name);
        EXPECT_FALSE(verdict.Valid()) << broken.Name;
        if (broken.Rule.empty()) {
            EXPECT_NE(verdict.SchemaErrors, "") << broken.Name;
        } else {
            EXPECT_TRUE(verdict.BrokenRules.count(broken.Rule)) << broken.Name << ": " << verdict.Text();
        }
    }
}

TEST(CiiXml, TheTotalIsWhatTheCustomerPaid)
{
    for (const auto& [name, testCase] : Cases()) {
        const TInvoiceAmounts amounts = InvoiceAmounts(testCase.Invoice);
        EXPECT_EQ(amounts.GrossCents, testCase.CustomerPaysCents) << name;
        EXPECT_NE(CrossIndustryInvoiceXml(testCase.Invoice)
                      .find("<ram:GrandTotalAmount>" + CentsText(testCase.CustomerPaysCents) + "<"),
                  std::string::npos)
            << name;
    }
}

// The text of the first element of the name in the written XML, as an XML reader gives it back.
std::string ElementText(const std::string& xml, const QString& name, int skip = 0)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name && skip-- == 0)
            return reader.readElementText().toStdString();
    return "";
}

TEST(CiiXml, TextsComeBackAsTheCustomerWroteThem)
{
    const TInvoice invoice = XmlSpecials();
    const std::string xml = CrossIndustryInvoiceXml(invoice);
    // The line's name comes first, then the seller's.
    EXPECT_EQ(ElementText(xml, "Name", 2), invoice.Buyer.Name);
    EXPECT_EQ(ElementText(xml, "LineOne", 1), invoice.Buyer.Address.Street);
    EXPECT_EQ(ElementText(xml, "URIID", 1), invoice.Buyer.Email);
    EXPECT_NE(xml.find("Müller &amp; Söhne &lt;Łódź&gt;"), std::string::npos);
}

TEST(CiiXml, ACreditNoteNamesTheInvoiceItCorrects)
{
    const std::string xml = CrossIndustryInvoiceXml(RefundAfterShipping());
    EXPECT_EQ(ElementText(xml, "TypeCode"), "381");
    EXPECT_EQ(ElementText(xml, "IssuerAssignedID"), "R2026-0042");
    EXPECT_NE(xml.find("<qdt:DateTimeString format=\"102\">20261219</qdt:DateTimeString>"),
              std::string::npos);
    EXPECT_NE(xml.find("<ram:GrandTotalAmount>35.00<"), std::string::npos)
        << "a credit note's amounts are positive";
}

TEST(CiiXml, RatesAndUnitPricesKeepTheirDecimals)
{
    const std::string xml = CrossIndustryInvoiceXml(FinnishConsumer());
    EXPECT_NE(xml.find("<ram:RateApplicablePercent>25.5</ram:RateApplicablePercent>"), std::string::npos);
    EXPECT_EQ(ElementText(xml, "ChargeAmount", 1), "7.97") << "23.91 for three further licences";
    // 35.00 at 19 %: the two further licences share a net of 16.81.
    const std::string german = CrossIndustryInvoiceXml(
        PaidOrder(GermanCompany(), GermanConsumer(), 3, false, TVatCategory::Standard, 1900));
    EXPECT_EQ(ElementText(german, "ChargeAmount", 0), "12.60");
    EXPECT_EQ(ElementText(german, "ChargeAmount", 1), "8.405");
    EXPECT_EQ(ElementText(german, "LineTotalAmount", 1), "16.81");
}

TEST(CiiXml, NoVatIdStandsOnAnInvoiceNotSubjectToVat)
{
    const std::string xml = CrossIndustryInvoiceXml(NotSubject());
    EXPECT_EQ(xml.find("schemeID=\"VA\""), std::string::npos);
    EXPECT_NE(xml.find("<ram:ID>HRB 98765</ram:ID>"), std::string::npos);
    EXPECT_EQ(xml.find("RateApplicablePercent"), std::string::npos);
}

// What a credit note starts from: the invoice read back from its kept XML is the one that
// was written, to the byte, whatever its lines, rates, parties and language.
TEST(IssuedInvoiceReading, EveryInvoiceComesBackAsItWasWritten)
{
    for (const auto& [name, testCase] : Cases()) {
        SCOPED_TRACE(name);
        const TInvoice& written = testCase.Invoice;
        const std::string xml = CrossIndustryInvoiceXml(written);
        // The language the caller supposes is the other one: the texts tell it.
        const TInvoiceLanguage other = written.Language == TInvoiceLanguage::German
                                           ? TInvoiceLanguage::English
                                           : TInvoiceLanguage::German;
        const std::optional<TInvoice> read = ReadIssuedInvoice(xml, other);
        ASSERT_TRUE(read);
        EXPECT_EQ(CrossIndustryInvoiceXml(*read), xml);
        EXPECT_EQ(read->Language, written.Language);
        EXPECT_EQ(read->Type, written.Type);
        EXPECT_EQ(read->Buyer.Name, written.Buyer.Name);
        EXPECT_EQ(read->Buyer.Address.CountryCode, written.Buyer.Address.CountryCode);
        EXPECT_EQ(read->Seller.TaxNumber, written.Seller.TaxNumber);
        EXPECT_EQ(read->PaidCents, written.PaidCents);
        EXPECT_EQ(read->Corrects.has_value(), written.Corrects.has_value());
        const TInvoiceAmounts readAmounts = InvoiceAmounts(*read);
        const TInvoiceAmounts writtenAmounts = InvoiceAmounts(written);
        EXPECT_EQ(readAmounts.LineNetCents, writtenAmounts.LineNetCents);
        ASSERT_EQ(readAmounts.Breakdown.size(), writtenAmounts.Breakdown.size());
        for (std::size_t i = 0; i < readAmounts.Breakdown.size(); ++i)
            EXPECT_EQ(readAmounts.Breakdown[i].GrossCents, writtenAmounts.Breakdown[i].GrossCents);
    }
    for (const auto& [name, xml] : EveryOrderUpTo60Licences()) {
        const std::optional<TInvoice> read = ReadIssuedInvoice(xml, TInvoiceLanguage::English);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(CrossIndustryInvoiceXml(*read), xml) << name;
    }
}

TEST(IssuedInvoiceReading, WhatIsNoInvoiceOfThisToolGivesNothing)
{
    const std::string german = CrossIndustryInvoiceXml(Cases().at("german-vendor-19.xml").Invoice);
    const std::string cd = CrossIndustryInvoiceXml(Cases().at("cd-order.xml").Invoice);
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"empty", ""},
        {"not XML", "Rechnung R2026-0042 über 15,00 EUR"},
        {"cut short", german.substr(0, german.size() / 2)},
        {"a total the lines do not make",
         Replaced(german, "<ram:GrandTotalAmount>15.00", "<ram:GrandTotalAmount>15.01")},
        {"a line's net its category does not share",
         Replaced(german, "<ram:LineTotalAmount>12.61", "<ram:LineTotalAmount>12.60")},
        {"a VAT that is not the category's",
         Replaced(german, "<ram:CalculatedAmount>2.39", "<ram:CalculatedAmount>2.40")},
        {"no type", Replaced(german, "<ram:TypeCode>380</ram:TypeCode>", "")},
        {"a type of no invoice", Replaced(german, "<ram:TypeCode>380", "<ram:TypeCode>999")},
        {"an issue date of no day", Replaced(german, "<udt:DateTimeString format=\"102\">20261219",
                                             "<udt:DateTimeString format=\"102\">20261319")},
        {"an unknown category",
         Replaced(cd, "<ram:CategoryCode>S</ram:CategoryCode>", "<ram:CategoryCode>Z</ram:CategoryCode>")},
        {"a quantity of none", Replaced(german, "unitCode=\"C62\">1<", "unitCode=\"C62\">0<")},
        {"a negative amount", Replaced(german, "<ram:BasisAmount>12.61", "<ram:BasisAmount>-12.61")},
    };
    for (const auto& [name, xml] : broken)
        EXPECT_FALSE(ReadIssuedInvoice(xml, TInvoiceLanguage::German)) << name;
}

// What the booking batch books each invoice by, read back from the XML it was issued with.
TEST(CiiXml, TheIssuedFiguresGiveEachCategoryAndTheBuyersVatId)
{
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"german-vendor-19.xml", {"S", ""}},
        {"german-small-business.xml", {"E", ""}},
        {"reverse-charge.xml", {"AE", "DE811569869"}},
        {"not-subject.xml", {"O", ""}},
        {"austrian-oss-german-consumer.xml", {"S", ""}}};
    for (const auto& [name, categoryAndVatId] : expected) {
        SCOPED_TRACE(name);
        const std::optional<TIssuedInvoiceFigures> figures =
            ReadIssuedInvoiceFigures(CrossIndustryInvoiceXml(Cases().at(name).Invoice));
        ASSERT_TRUE(figures);
        ASSERT_EQ(figures->Rates.size(), 1u);
        EXPECT_EQ(figures->Rates[0].Category, categoryAndVatId.first);
        EXPECT_EQ(figures->BuyerVatId, categoryAndVatId.second);
    }
}

} // namespace
