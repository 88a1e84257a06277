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
const QStringList BuyerTaxId = {"BuyerTradeParty", "SpecifiedTaxRegistration", "ID"};
const QStringList Currency = {"ApplicableHeaderTradeSettlement", "InvoiceCurrencyCode"};
const QStringList TaxTotal = {"SpecifiedTradeSettlementHeaderMonetarySummation", "TaxTotalAmount"};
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
            figures.Rates.push_back({"0", "", 0, 0});
            continue;
        }
        const bool inHeaderTax = path.size() >= 2 && path[path.size() - 2] == "ApplicableTradeTax" &&
                                 path.size() >= 3 &&
                                 path[path.size() - 3] == "ApplicableHeaderTradeSettlement";
        const bool leaf =
            inHeaderTax || EndsWith(path, TypeCode) || EndsWith(path, BuyerName) ||
            EndsWith(path, BuyerCountry) ||
            (EndsWith(path, BuyerTaxId) &&
             reader.attributes().value(QLatin1StringView("schemeID")) == QLatin1StringView("VA")) ||
            EndsWith(path, Currency) || EndsWith(path, GrandTotal);
        // The tax total in euros beside that in the invoice's currency (BT-110, BT-111).
        const bool euroTax =
            EndsWith(path, TaxTotal) &&
            reader.attributes().value(QLatin1StringView("currencyID")) == QLatin1StringView("EUR");
        if (euroTax) {
            const std::optional<long long> cents = Cents(reader.readElementText());
            path.removeLast();
            broken = broken || !cents;
            figures.VatInEuroCents = cents;
            continue;
        }
        if (!leaf)
            continue;
        const QString text = reader.readElementText();
        path.removeLast();
        if (inHeaderTax) {
            TIssuedRateFigures& rate = figures.Rates.back();
            if (name == "RateApplicablePercent")
                rate.Rate = text.trimmed().toStdString();
            else if (name == "CategoryCode")
                rate.Category = text.trimmed().toStdString();
            else if (name == "BasisAmount" || name == "CalculatedAmount") {
                const std::optional<long long> cents = Cents(text);
                broken = !cents;
                (name == "BasisAmount" ? rate.NetCents : rate.VatCents) = cents.value_or(0);
            }
        } else if (name == "TypeCode")
            figures.TypeCode = text.trimmed().toInt();
        else if (name == "Name")
            figures.BuyerName = text.toStdString();
        else if (name == "ID")
            figures.BuyerVatId = text.trimmed().toStdString();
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
    if (figures.Currency == "EUR")
        figures.VatInEuroCents.reset();
    return figures;
}

std::optional<std::vector<TIssuedRateFigures>> RateFiguresInEuros(const TIssuedInvoiceFigures& figures)
{
    if (figures.Currency == "EUR")
        return figures.Rates;
    long long vat = 0;
    for (const TIssuedRateFigures& rate : figures.Rates)
        vat += rate.VatCents;
    if (!figures.VatInEuroCents || vat <= 0)
        return std::nullopt;
    const auto inEuros = [&](long long cents) { return (cents * *figures.VatInEuroCents + vat / 2) / vat; };
    std::vector<TIssuedRateFigures> rates;
    long long shared = 0;
    for (std::size_t i = 0; i < figures.Rates.size(); ++i) {
        const TIssuedRateFigures& rate = figures.Rates[i];
        // The last rate takes what rounding left, so that the VATs add up to the stated one.
        const long long rateVat =
            i + 1 == figures.Rates.size() ? *figures.VatInEuroCents - shared : inEuros(rate.VatCents);
        shared += rateVat;
        rates.push_back({rate.Rate, rate.Category, inEuros(rate.NetCents), rateVat});
    }
    return rates;
}
