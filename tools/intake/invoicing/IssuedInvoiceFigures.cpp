#include "IssuedInvoiceFigures.h"

#include "Cents.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

std::optional<long long> Cents(const QString& text)
{
    return ParseCents(text.trimmed().toStdString());
}

// Compared in place, against paths made once: the month's report reads thousands of invoices
// of hundreds of elements each.
bool EndsWith(const QStringList& path, const QStringList& tail)
{
    return path.size() >= tail.size() && std::equal(tail.cbegin(), tail.cend(), path.cend() - tail.size());
}

// The elements read, by the end of their paths.
const QStringList HeaderTax = {"ApplicableHeaderTradeSettlement", "ApplicableTradeTax"};
const QStringList TypeCode = {"ExchangedDocument", "TypeCode"};
const QStringList BuyerName = {"BuyerTradeParty", "Name"};
const QStringList BuyerCountry = {"BuyerTradeParty", "PostalTradeAddress", "CountryID"};
const QStringList Currency = {"ApplicableHeaderTradeSettlement", "InvoiceCurrencyCode"};
const QStringList GrandTotal = {"SpecifiedTradeSettlementHeaderMonetarySummation", "GrandTotalAmount"};

} // namespace

std::optional<TIssuedInvoiceFigures> ReadIssuedInvoiceFigures(const std::string& xml)
{
    TIssuedInvoiceFigures figures;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    QStringList path;
    bool total = false;
    bool broken = false;
    while (!reader.atEnd() && !broken) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        path.append(reader.name().toString());
        const QString name = path.last();
        const bool headerTax = EndsWith(path, HeaderTax);
        if (headerTax) {
            // An exempt sale's category names no rate: none is charged.
            figures.Rates.push_back({"0", 0, 0});
            continue;
        }
        const bool inHeaderTax = path.size() >= 2 && path[path.size() - 2] == "ApplicableTradeTax" &&
                                 path.size() >= 3 &&
                                 path[path.size() - 3] == "ApplicableHeaderTradeSettlement";
        const bool leaf = inHeaderTax || EndsWith(path, TypeCode) || EndsWith(path, BuyerName) ||
                          EndsWith(path, BuyerCountry) || EndsWith(path, Currency) ||
                          EndsWith(path, GrandTotal);
        if (!leaf)
            continue;
        const QString text = reader.readElementText();
        path.removeLast();
        if (inHeaderTax) {
            TIssuedRateFigures& rate = figures.Rates.back();
            if (name == "RateApplicablePercent")
                rate.Rate = text.trimmed().toStdString();
            else if (name == "BasisAmount" || name == "CalculatedAmount") {
                const std::optional<long long> cents = Cents(text);
                broken = !cents;
                (name == "BasisAmount" ? rate.NetCents : rate.VatCents) = cents.value_or(0);
            }
        } else if (name == "TypeCode")
            figures.TypeCode = text.trimmed().toInt();
        else if (name == "Name")
            figures.BuyerName = text.toStdString();
        else if (name == "CountryID")
            figures.BuyerCountry = text.trimmed().toStdString();
        else if (name == "InvoiceCurrencyCode")
            figures.Currency = text.trimmed().toStdString();
        else {
            const std::optional<long long> cents = Cents(text);
            broken = !cents;
            figures.GrossCents = cents.value_or(0);
            total = true;
        }
    }
    if (broken || reader.hasError() || !total)
        return std::nullopt;
    return figures;
}
