#include "IssuedInvoiceReading.h"

#include "Cents.h"
#include "CiiCodes.h"
#include "InvoiceAmounts.h"
#include "InvoiceCheck.h"
#include "InvoiceTexts.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Far beyond any sale of this tool, and small enough that the amounts' products stay in range.
constexpr long long MostCents = 1'000'000'000;
constexpr long long MostPieces = 1'000'000;
// The line amounts tried for a category before the XML is taken for none this tool wrote.
constexpr int MostTrials = 20'000;

struct TReadBreakdown {
    TVatCategory Category = TVatCategory::Standard;
    int RateBasisPoints = 0;
    long long NetCents = -1;
    long long VatCents = -1;
};

std::optional<long long> Amount(const QString& text)
{
    const std::optional<long long> cents = ParseCents(text.trimmed().toStdString());
    if (!cents || *cents > MostCents)
        return std::nullopt;
    return cents;
}

// "19", "25.5", "5.55" in hundredths of a percent.
std::optional<int> RateOf(const QString& text)
{
    const std::optional<long long> hundredths = ParseCents(text.trimmed().toStdString());
    if (!hundredths || *hundredths > 10000)
        return std::nullopt;
    return static_cast<int>(*hundredths);
}

// "20261219"
std::optional<TInvoiceDate> DateOf(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const TInvoiceDate date{digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt()};
    if (!IsRealDate(date))
        return std::nullopt;
    return date;
}

bool EndsWith(const QStringList& path, const QStringList& tail)
{
    return path.size() >= tail.size() && path.mid(path.size() - tail.size()) == tail;
}

// The language whose texts of this tool one of the lines or the terms give word for word.
std::optional<TInvoiceLanguage> ToldLanguage(const TInvoice& invoice, const std::string& terms)
{
    for (const TInvoiceLanguage language : {TInvoiceLanguage::German, TInvoiceLanguage::English}) {
        const std::array texts = {FirstLicenceLineName(language), FurtherLicenceLineName(language),
                                  CdLineName(language), RefundLineName(language)};
        if (terms == PaymentTermsText(language))
            return language;
        for (const TInvoiceLine& line : invoice.Lines)
            if (std::find(texts.begin(), texts.end(), line.Name) != texts.end())
                return language;
    }
    return std::nullopt;
}

class TIssuedInvoiceReader {
public:
    std::optional<TInvoice> Read(const std::string& xml, TInvoiceLanguage untold)
    {
        QXmlStreamReader reader(QByteArray::fromStdString(xml));
        while (!reader.atEnd() && Sound) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                Path.append(reader.name().toString());
                Attributes.push_back(reader.attributes());
                Texts.push_back({});
                Begin();
            } else if (token == QXmlStreamReader::Characters) {
                if (!Texts.empty())
                    Texts.back() += reader.text();
            } else if (token == QXmlStreamReader::EndElement) {
                Leaf(Texts.back(), Attributes.back());
                Path.removeLast();
                Attributes.pop_back();
                Texts.pop_back();
            }
        }
        if (!Sound || reader.hasError() || !Typed || !Issued || !Supplied || !GrandTotal ||
            Invoice.Lines.empty() || LineNets.size() != Invoice.Lines.size() || Breakdown.empty())
            return std::nullopt;
        Invoice.Language = ToldLanguage(Invoice, Terms).value_or(untold);
        if (!LinesGross())
            return std::nullopt;
        if (InvoiceProblem(Invoice) || InvoiceAmounts(Invoice).GrossCents != *GrandTotal)
            return std::nullopt;
        return Invoice;
    }

private:
    bool InLine() const { return Path.contains("IncludedSupplyChainTradeLineItem"); }

    bool InHeaderTax() const
    {
        return Path.size() >= 3 && Path[Path.size() - 2] == "ApplicableTradeTax" &&
               Path[Path.size() - 3] == "ApplicableHeaderTradeSettlement";
    }

    void Begin()
    {
        if (EndsWith(Path, {"SupplyChainTradeTransaction", "IncludedSupplyChainTradeLineItem"}))
            Invoice.Lines.emplace_back();
        else if (EndsWith(Path, {"ApplicableHeaderTradeSettlement", "ApplicableTradeTax"}))
            Breakdown.emplace_back();
    }

    void Fail() { Sound = false; }

    template <typename T>
    void Set(std::optional<T> value, T& into)
    {
        if (value)
            into = *value;
        else
            Fail();
    }

    void Leaf(const QString& text, const QXmlStreamAttributes& attributes)
    {
        const std::string utf8 = text.toStdString();
        if (InLine())
            LineLeaf(text, utf8);
        else if (InHeaderTax())
            TaxLeaf(text, utf8);
        else if (Path.contains("SellerTradeParty") || Path.contains("BuyerTradeParty"))
            PartyLeaf(utf8, attributes);
        else
            DocumentLeaf(text, utf8, attributes);
    }

    void LineLeaf(const QString& text, const std::string& utf8)
    {
        if (Invoice.Lines.empty())
            return Fail();
        TInvoiceLine& line = Invoice.Lines.back();
        if (EndsWith(Path, {"SpecifiedTradeProduct", "Name"}))
            line.Name = utf8;
        else if (EndsWith(Path, {"SpecifiedLineTradeDelivery", "BilledQuantity"})) {
            bool number = false;
            line.Quantity = text.trimmed().toLongLong(&number);
            if (!number || line.Quantity < 1 || line.Quantity > MostPieces)
                Fail();
        } else if (EndsWith(Path, {"ApplicableTradeTax", "CategoryCode"}))
            Set(CiiCategoryOfCode(text.trimmed()), line.Category);
        else if (EndsWith(Path, {"ApplicableTradeTax", "RateApplicablePercent"}))
            Set(RateOf(text), line.RateBasisPoints);
        else if (EndsWith(Path, {"SpecifiedTradeSettlementLineMonetarySummation", "LineTotalAmount"})) {
            LineNets.push_back(0);
            Set(Amount(text), LineNets.back());
        }
    }

    void TaxLeaf(const QString& text, const std::string& utf8)
    {
        TReadBreakdown& category = Breakdown.back();
        const QString& name = Path.last();
        if (name == "CalculatedAmount")
            Set(Amount(text), category.VatCents);
        else if (name == "BasisAmount")
            Set(Amount(text), category.NetCents);
        else if (name == "CategoryCode")
            Set(CiiCategoryOfCode(text.trimmed()), category.Category);
        else if (name == "RateApplicablePercent")
            Set(RateOf(text), category.RateBasisPoints);
        else if (name == "ExemptionReason")
            Invoice.ExemptionNote = utf8;
    }

    void PartyLeaf(const std::string& utf8, const QXmlStreamAttributes& attributes)
    {
        const bool seller = Path.contains("SellerTradeParty");
        TPostalAddress& address = seller ? Invoice.Seller.Address : Invoice.Buyer.Address;
        if (EndsWith(Path, {"SellerTradeParty", "Name"}) || EndsWith(Path, {"BuyerTradeParty", "Name"}))
            (seller ? Invoice.Seller.Name : Invoice.Buyer.Name) = utf8;
        else if (EndsWith(Path, {"SpecifiedLegalOrganization", "ID"}))
            Invoice.Seller.RegisterId = utf8;
        else if (EndsWith(Path, {"PostalTradeAddress", "PostcodeCode"}))
            address.PostalCode = utf8;
        else if (EndsWith(Path, {"PostalTradeAddress", "LineOne"}))
            address.Street = utf8;
        else if (EndsWith(Path, {"PostalTradeAddress", "CityName"}))
            address.Town = utf8;
        else if (EndsWith(Path, {"PostalTradeAddress", "CountryID"}))
            address.CountryCode = utf8;
        else if (EndsWith(Path, {"URIUniversalCommunication", "URIID"}))
            (seller ? Invoice.Seller.Email : Invoice.Buyer.Email) = utf8;
        else if (EndsWith(Path, {"SpecifiedTaxRegistration", "ID"})) {
            const QStringView scheme = attributes.value("schemeID");
            if (scheme == QStringLiteral("VA"))
                (seller ? Invoice.Seller.VatId : Invoice.Buyer.VatId) = utf8;
            else if (scheme == QStringLiteral("FC") && seller)
                Invoice.Seller.TaxNumber = utf8;
            else
                Fail();
        }
    }

    void DocumentLeaf(const QString& text, const std::string& utf8, const QXmlStreamAttributes& attributes)
    {
        if (EndsWith(Path, {"ExchangedDocument", "ID"}))
            Invoice.Number = utf8;
        else if (EndsWith(Path, {"ExchangedDocument", "TypeCode"})) {
            const QString code = text.trimmed();
            Typed = code == "380" || code == "381";
            Invoice.Type = code == "381" ? TInvoiceType::CreditNote : TInvoiceType::Invoice;
        } else if (EndsWith(Path, {"IssueDateTime", "DateTimeString"})) {
            Set(DateOf(text), Invoice.IssueDate);
            Issued = true;
        } else if (EndsWith(Path, {"OccurrenceDateTime", "DateTimeString"})) {
            Set(DateOf(text), Invoice.SupplyDate);
            Supplied = true;
        } else if (EndsWith(Path, {"ApplicableHeaderTradeSettlement", "PaymentReference"}))
            Invoice.PaymentReference = utf8;
        else if (EndsWith(Path, {"ApplicableHeaderTradeSettlement", "InvoiceCurrencyCode"}))
            Invoice.Currency = text.trimmed().toStdString();
        else if (EndsWith(Path, {"SpecifiedTradeSettlementPaymentMeans", "TypeCode"}))
            PaymentMeansLeaf(text.trimmed());
        else if (EndsWith(Path, {"PayeePartyCreditorFinancialAccount", "IBANID"}))
            Invoice.PayeeIban = utf8;
        else if (EndsWith(Path, {"SpecifiedTradePaymentTerms", "Description"}))
            Terms = utf8;
        else if (EndsWith(Path, {"SpecifiedTradeSettlementHeaderMonetarySummation", "TaxTotalAmount"})) {
            // The VAT in euros beside the invoice's currency's.
            if (attributes.value("currencyID") == QStringLiteral("EUR") && Invoice.Currency != "EUR") {
                Invoice.VatInEuroCents = 0;
                Set(Amount(text), *Invoice.VatInEuroCents);
            }
        } else if (EndsWith(Path, {"SpecifiedTradeSettlementHeaderMonetarySummation", "GrandTotalAmount"}))
            GrandTotal = Amount(text);
        else if (EndsWith(Path, {"SpecifiedTradeSettlementHeaderMonetarySummation", "TotalPrepaidAmount"}))
            Set(Amount(text), Invoice.PaidCents);
        else if (EndsWith(Path, {"InvoiceReferencedDocument", "IssuerAssignedID"}))
            Corrected().Number = utf8;
        else if (EndsWith(Path, {"FormattedIssueDateTime", "DateTimeString"}))
            Set(DateOf(text), Corrected().IssueDate);
    }

    void PaymentMeansLeaf(const QString& code)
    {
        constexpr std::array Means = {TPaymentMeans::Cash, TPaymentMeans::Cheque,
                                      TPaymentMeans::SepaTransfer};
        for (const TPaymentMeans means : Means)
            if (code == QString::number(static_cast<int>(means))) {
                Invoice.PaymentMeans = means;
                return;
            }
        Fail();
    }

    TCorrectedInvoice& Corrected()
    {
        if (!Invoice.Corrects)
            Invoice.Corrects.emplace();
        return *Invoice.Corrects;
    }

    // Every line given a gross amount, category by category, so that the amounts made from
    // them are the XML's to the cent.
    bool LinesGross()
    {
        for (const TReadBreakdown& category : Breakdown) {
            if (category.NetCents < 0 || category.VatCents < 0)
                return false;
            std::vector<std::size_t> lines;
            for (std::size_t i = 0; i < Invoice.Lines.size(); ++i)
                if (Invoice.Lines[i].Category == category.Category &&
                    Invoice.Lines[i].RateBasisPoints == category.RateBasisPoints)
                    lines.push_back(i);
            int trials = 0;
            if (lines.empty() ||
                !ShareGross(lines, 0, category.NetCents + category.VatCents, category, trials))
                return false;
        }
        const TInvoiceAmounts amounts = InvoiceAmounts(Invoice);
        if (amounts.LineNetCents != LineNets || amounts.Breakdown.size() != Breakdown.size())
            return false;
        for (std::size_t i = 0; i < Breakdown.size(); ++i) {
            const TVatBreakdown& made = amounts.Breakdown[i];
            const TReadBreakdown& read = Breakdown[i];
            if (made.Category != read.Category || made.RateBasisPoints != read.RateBasisPoints ||
                made.NetCents != read.NetCents || made.VatCents != read.VatCents)
                return false;
        }
        return true;
    }

    // The lines from the k-th on share what is left of the category's gross: each is tried
    // near the gross its net stands for, the last takes the rest.
    bool ShareGross(const std::vector<std::size_t>& lines, std::size_t k, long long left,
                    const TReadBreakdown& category, int& trials)
    {
        TInvoiceLine& line = Invoice.Lines[lines[k]];
        if (k + 1 == lines.size()) {
            if (left % line.Quantity != 0)
                return false;
            line.GrossUnitCents = left / line.Quantity;
            return ++trials <= MostTrials && SharesAsRead(lines);
        }
        const long long gross = category.NetCents + category.VatCents;
        const long double share = category.NetCents == 0 ? 0.0L
                                                         : static_cast<long double>(LineNets[lines[k]]) *
                                                               gross / category.NetCents / line.Quantity;
        const long long near = std::llround(share);
        for (long long unit = std::max(0LL, near - 3); unit <= near + 3 && unit * line.Quantity <= left;
             ++unit) {
            line.GrossUnitCents = unit;
            if (ShareGross(lines, k + 1, left - unit * line.Quantity, category, trials))
                return true;
            if (trials > MostTrials)
                return false;
        }
        return false;
    }

    bool SharesAsRead(const std::vector<std::size_t>& lines) const
    {
        const std::vector<long long> nets = InvoiceAmounts(Invoice).LineNetCents;
        return std::all_of(lines.begin(), lines.end(), [&](std::size_t i) { return nets[i] == LineNets[i]; });
    }

    TInvoice Invoice;
    std::vector<long long> LineNets;
    std::vector<TReadBreakdown> Breakdown;
    std::optional<long long> GrandTotal;
    std::string Terms;
    bool Typed = false;
    bool Issued = false;
    bool Supplied = false;
    bool Sound = true;
    QStringList Path;
    std::vector<QXmlStreamAttributes> Attributes;
    std::vector<QString> Texts;
};

} // namespace

std::optional<TInvoice> ReadIssuedInvoice(const std::string& xml, TInvoiceLanguage untold)
{
    return TIssuedInvoiceReader().Read(xml, untold);
}
