#include "CrossIndustryInvoice.h"

#include "Cents.h"
#include "CiiCodes.h"
#include "InvoiceAmounts.h"
#include "InvoiceCheck.h"
#include "InvoiceTexts.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

const QString Rsm = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
const QString Ram = "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";
const QString Udt = "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100";
const QString Qdt = "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString Amount(long long cents)
{
    return Text(CentsText(cents));
}

// A unit's net price, to four decimals and at least two: the line's net is the amount that
// counts, and a unit's share of it rarely ends at the cent.
QString UnitPrice(long long lineNetCents, long long quantity)
{
    const long long tenThousandths = (2 * lineNetCents * 100 + quantity) / (2 * quantity);
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%04lld", tenThousandths / 10000, tenThousandths % 10000);
    QString price = text;
    while (price.endsWith('0') && price.size() - price.indexOf('.') > 3)
        price.chop(1);
    return price;
}

// "19", "25.5", "5.55"
QString Rate(int basisPoints)
{
    QString rate = QString::number(basisPoints / 100);
    const int hundredths = basisPoints % 100;
    if (hundredths % 10 != 0)
        rate += QString(".%1").arg(hundredths, 2, 10, QChar('0'));
    else if (hundredths != 0)
        rate += QString(".%1").arg(hundredths / 10);
    return rate;
}

class TCiiWriter {
public:
    explicit TCiiWriter(const TInvoice& invoice)
        : Invoice(invoice), Amounts(InvoiceAmounts(invoice)), Xml(&Bytes)
    {
        // A VAT ID has no place on an invoice outside the scope of VAT (BR-O-02).
        for (const TInvoiceLine& line : invoice.Lines)
            ShowsVatIds = ShowsVatIds && line.Category != TVatCategory::NotSubject;
    }

    std::string Written()
    {
        Xml.setAutoFormatting(true);
        Xml.writeStartDocument();
        Xml.writeNamespace(Rsm, "rsm");
        Xml.writeNamespace(Ram, "ram");
        Xml.writeNamespace(Udt, "udt");
        Xml.writeNamespace(Qdt, "qdt");
        Xml.writeStartElement(Rsm, "CrossIndustryInvoice");
        Start(Rsm, "ExchangedDocumentContext");
        Start(Ram, "GuidelineSpecifiedDocumentContextParameter");
        Element("ID", "urn:cen.eu:en16931:2017");
        End();
        End();
        WriteDocument();
        Start(Rsm, "SupplyChainTradeTransaction");
        for (std::size_t i = 0; i < Invoice.Lines.size(); ++i)
            WriteLine(i);
        WriteAgreement();
        Start(Ram, "ApplicableHeaderTradeDelivery");
        WriteShipTo();
        Start(Ram, "ActualDeliverySupplyChainEvent");
        Date("OccurrenceDateTime", Udt, Invoice.SupplyDate);
        End();
        End();
        WriteSettlement();
        End();
        End();
        Xml.writeEndDocument();
        if (Xml.hasError())
            throw std::runtime_error("the invoice's XML could not be written");
        return Bytes.toStdString();
    }

private:
    void Start(const QString& ns, const QString& name) { Xml.writeStartElement(ns, name); }
    void Start(const QString& name) { Xml.writeStartElement(Ram, name); }
    void End() { Xml.writeEndElement(); }

    void Element(const QString& name, const QString& text) { Xml.writeTextElement(Ram, name, text); }

    void Element(const QString& name, const QString& text, const QString& attribute, const QString& value)
    {
        Start(name);
        Xml.writeAttribute(attribute, value);
        Xml.writeCharacters(text);
        End();
    }

    // A date in format 102 inside the element named, its string of the data type namespace given.
    void Date(const QString& name, const QString& ns, const TInvoiceDate& date)
    {
        Start(name);
        Xml.writeStartElement(ns, "DateTimeString");
        Xml.writeAttribute("format", "102");
        Xml.writeCharacters(Text(DateText102(date)));
        End();
        End();
    }

    void WriteDocument()
    {
        Start(Rsm, "ExchangedDocument");
        Element("ID", Text(Invoice.Number));
        Element("TypeCode", QString::number(static_cast<int>(Invoice.Type)));
        Date("IssueDateTime", Udt, Invoice.IssueDate);
        End();
    }

    void WriteCategory(TVatCategory category, int rateBasisPoints)
    {
        Element("CategoryCode", CiiCategoryCode(category));
        // Not subject to VAT, a line has no rate at all (BR-O-05, BR-O-09).
        if (category != TVatCategory::NotSubject)
            Element("RateApplicablePercent", Rate(rateBasisPoints));
    }

    void WriteLine(std::size_t index)
    {
        const TInvoiceLine& line = Invoice.Lines[index];
        const long long net = Amounts.LineNetCents[index];
        Start("IncludedSupplyChainTradeLineItem");
        Start("AssociatedDocumentLineDocument");
        Element("LineID", QString::number(index + 1));
        End();
        Start("SpecifiedTradeProduct");
        Element("Name", Text(line.Name));
        End();
        Start("SpecifiedLineTradeAgreement");
        Start("NetPriceProductTradePrice");
        Element("ChargeAmount", UnitPrice(net, line.Quantity));
        End();
        End();
        Start("SpecifiedLineTradeDelivery");
        // C62: pieces.
        Element("BilledQuantity", QString::number(line.Quantity), "unitCode", "C62");
        End();
        Start("SpecifiedLineTradeSettlement");
        Start("ApplicableTradeTax");
        Element("TypeCode", "VAT");
        WriteCategory(line.Category, line.RateBasisPoints);
        End();
        Start("SpecifiedTradeSettlementLineMonetarySummation");
        Element("LineTotalAmount", Amount(net));
        End();
        End();
        End();
    }

    void WriteAddress(const TPostalAddress& address)
    {
        Start("PostalTradeAddress");
        if (!address.PostalCode.empty())
            Element("PostcodeCode", Text(address.PostalCode));
        if (!address.Street.empty())
            Element("LineOne", Text(address.Street));
        Element("CityName", Text(address.Town));
        Element("CountryID", Text(address.CountryCode));
        End();
    }

    // Goods sent to another EU country name where they went (BR-IC-12): the buyer's address,
    // the one the CD is posted to.
    void WriteShipTo()
    {
        const bool intraCommunity =
            std::any_of(Invoice.Lines.begin(), Invoice.Lines.end(), [](const TInvoiceLine& line) {
                return line.Category == TVatCategory::IntraCommunity;
            });
        if (!intraCommunity)
            return;
        Start("ShipToTradeParty");
        Element("Name", Text(Invoice.Buyer.Name));
        WriteAddress(Invoice.Buyer.Address);
        End();
    }

    void WriteEmail(const std::string& email)
    {
        if (email.empty())
            return;
        Start("URIUniversalCommunication");
        Element("URIID", Text(email), "schemeID", "EM");
        End();
    }

    void WriteTaxRegistration(const std::string& id, const QString& scheme)
    {
        if (id.empty())
            return;
        Start("SpecifiedTaxRegistration");
        Element("ID", Text(id), "schemeID", scheme);
        End();
    }

    void WriteAgreement()
    {
        const TInvoiceSeller& seller = Invoice.Seller;
        Start("ApplicableHeaderTradeAgreement");
        Start("SellerTradeParty");
        Element("Name", Text(seller.Name));
        if (!seller.RegisterId.empty()) {
            Start("SpecifiedLegalOrganization");
            Element("ID", Text(seller.RegisterId));
            End();
        }
        WriteAddress(seller.Address);
        WriteEmail(seller.Email);
        WriteTaxRegistration(seller.TaxNumber, "FC");
        if (ShowsVatIds)
            WriteTaxRegistration(seller.VatId, "VA");
        End();
        Start("BuyerTradeParty");
        Element("Name", Text(Invoice.Buyer.Name));
        WriteAddress(Invoice.Buyer.Address);
        WriteEmail(Invoice.Buyer.Email);
        if (ShowsVatIds)
            WriteTaxRegistration(Invoice.Buyer.VatId, "VA");
        End();
        End();
    }

    void WritePaymentMeans()
    {
        Start("SpecifiedTradeSettlementPaymentMeans");
        Element("TypeCode", QString::number(static_cast<int>(Invoice.PaymentMeans)));
        if (Invoice.PaymentMeans == TPaymentMeans::SepaTransfer) {
            Start("PayeePartyCreditorFinancialAccount");
            Element("IBANID", Text(Invoice.PayeeIban));
            End();
        }
        End();
    }

    void WriteBreakdown(const TVatBreakdown& category)
    {
        Start("ApplicableTradeTax");
        Element("CalculatedAmount", Amount(category.VatCents));
        Element("TypeCode", "VAT");
        if (category.Category != TVatCategory::Standard)
            Element("ExemptionReason", Text(Invoice.ExemptionNote));
        Element("BasisAmount", Amount(category.NetCents));
        WriteCategory(category.Category, category.RateBasisPoints);
        End();
    }

    void WriteTotals()
    {
        Start("SpecifiedTradeSettlementHeaderMonetarySummation");
        Element("LineTotalAmount", Amount(Amounts.NetCents));
        Element("TaxBasisTotalAmount", Amount(Amounts.NetCents));
        Element("TaxTotalAmount", Amount(Amounts.VatCents), "currencyID", Text(Invoice.Currency));
        if (Invoice.VatInEuroCents)
            Element("TaxTotalAmount", Amount(*Invoice.VatInEuroCents), "currencyID", "EUR");
        Element("GrandTotalAmount", Amount(Amounts.GrossCents));
        if (Invoice.PaidCents != 0)
            Element("TotalPrepaidAmount", Amount(Invoice.PaidCents));
        Element("DuePayableAmount", Amount(Amounts.DueCents));
        End();
    }

    void WriteSettlement()
    {
        Start("ApplicableHeaderTradeSettlement");
        if (!Invoice.PaymentReference.empty())
            Element("PaymentReference", Text(Invoice.PaymentReference));
        // The VAT in euros as well, for the tax office (BR-53).
        if (Invoice.VatInEuroCents)
            Element("TaxCurrencyCode", "EUR");
        Element("InvoiceCurrencyCode", Text(Invoice.Currency));
        WritePaymentMeans();
        for (const TVatBreakdown& category : Amounts.Breakdown)
            WriteBreakdown(category);
        // An amount still due needs its terms (BR-CO-25).
        if (Amounts.DueCents > 0) {
            Start("SpecifiedTradePaymentTerms");
            Element("Description", Text(PaymentTermsText(Invoice.Language)));
            End();
        }
        WriteTotals();
        if (Invoice.Corrects) {
            Start("InvoiceReferencedDocument");
            Element("IssuerAssignedID", Text(Invoice.Corrects->Number));
            Date("FormattedIssueDateTime", Qdt, Invoice.Corrects->IssueDate);
            End();
        }
        End();
    }

    const TInvoice& Invoice;
    const TInvoiceAmounts Amounts;
    bool ShowsVatIds = true;
    QByteArray Bytes;
    QXmlStreamWriter Xml;
};

} // namespace

std::string CrossIndustryInvoiceXml(const TInvoice& invoice)
{
    if (const std::optional<std::string> problem = InvoiceProblem(invoice))
        throw std::invalid_argument(*problem);
    return TCiiWriter(invoice).Written();
}
