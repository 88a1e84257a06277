#include "InvoicePage.h"

#include "Cents.h"
#include "InvoiceAmounts.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

namespace {

constexpr double DotsPerMillimetre = InvoicePdfResolution / 25.4;
constexpr double LeftMm = 20;
constexpr double RightMm = 190;

struct TLabels {
    QString Invoice, CreditNote, Number, IssueDate, SupplyDate, Corrects, Quantity, Item, UnitPrice, Net,
        Rate, Vat, Total, Paid, Due, Reference, TaxNumber, VatId, Register;
};

TLabels LabelsOf(TInvoiceLanguage language)
{
    if (language == TInvoiceLanguage::English)
        return {"Invoice",
                "Credit note",
                "Number",
                "Date of invoice",
                "Date of supply",
                "Corrects invoice",
                "Qty",
                "Item",
                "Unit price",
                "Net",
                "VAT rate",
                "VAT",
                "Total",
                "Paid",
                "Still due",
                "Payment reference",
                "Tax number",
                "VAT ID",
                "Register"};
    return {QString::fromUtf8("Rechnung"),       QString::fromUtf8("Gutschrift"),
            QString::fromUtf8("Nummer"),         QString::fromUtf8("Rechnungsdatum"),
            QString::fromUtf8("Leistungsdatum"), QString::fromUtf8("Korrigiert Rechnung"),
            QString::fromUtf8("Menge"),          QString::fromUtf8("Artikel"),
            QString::fromUtf8("Einzelpreis"),    QString::fromUtf8("Netto"),
            QString::fromUtf8("USt-Satz"),       QString::fromUtf8("USt"),
            QString::fromUtf8("Gesamt"),         QString::fromUtf8("Bezahlt"),
            QString::fromUtf8("Noch offen"),     QString::fromUtf8("Zahlungsreferenz"),
            QString::fromUtf8("Steuernummer"),   QString::fromUtf8("USt-IdNr."),
            QString::fromUtf8("Register")};
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// "15,00 EUR" in German, "EUR 15.00" in English.
QString AmountIn(long long cents, const std::string& currency, TInvoiceLanguage language)
{
    QString amount = Text(CentsText(cents));
    if (language == TInvoiceLanguage::English)
        return Text(currency) + ' ' + amount;
    return amount.replace('.', ',') + ' ' + Text(currency);
}

QString Amount(long long cents, const TInvoice& invoice)
{
    return AmountIn(cents, invoice.Currency, invoice.Language);
}

QString DateText(const TInvoiceDate& date, TInvoiceLanguage language)
{
    if (language == TInvoiceLanguage::English)
        return QString::asprintf("%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return QString::asprintf("%02d.%02d.%04d", date.Day, date.Month, date.Year);
}

QString RateText(int basisPoints, TInvoiceLanguage language)
{
    QString rate = QString::number(basisPoints / 100.0, 'f', basisPoints % 100 == 0 ? 0 : 1);
    if (language == TInvoiceLanguage::German)
        rate.replace('.', ',');
    return rate + " %";
}

QStringList AddressLines(const std::string& name, const TPostalAddress& address)
{
    return {Text(name), Text(address.Street), Text(address.PostalCode + " " + address.Town),
            Text(address.CountryCode)};
}

class TPagePainter {
public:
    TPagePainter(QPainter& painter) : Painter(painter) {}

    void Font(double points, bool bold = false)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        Painter.setFont(font);
    }

    void Left(double xMm, double yMm, const QString& text)
    {
        Painter.drawText(QPointF(xMm * DotsPerMillimetre, yMm * DotsPerMillimetre), text);
    }

    void Right(double xMm, double yMm, const QString& text)
    {
        const double width = Painter.fontMetrics().horizontalAdvance(text);
        Painter.drawText(QPointF(xMm * DotsPerMillimetre - width, yMm * DotsPerMillimetre), text);
    }

private:
    QPainter& Painter;
};

void PaintInvoice(QPainter& painter, const TInvoice& invoice)
{
    const TLabels labels = LabelsOf(invoice.Language);
    const TInvoiceAmounts amounts = InvoiceAmounts(invoice);
    TPagePainter page(painter);
    page.Font(9);
    double y = 20;
    for (const QString& line : AddressLines(invoice.Seller.Name, invoice.Seller.Address))
        page.Right(RightMm, y += 4.5, line);
    if (!invoice.Seller.TaxNumber.empty())
        page.Right(RightMm, y += 4.5, labels.TaxNumber + ": " + Text(invoice.Seller.TaxNumber));
    if (!invoice.Seller.VatId.empty())
        page.Right(RightMm, y += 4.5, labels.VatId + ": " + Text(invoice.Seller.VatId));
    if (!invoice.Seller.RegisterId.empty())
        page.Right(RightMm, y += 4.5, labels.Register + ": " + Text(invoice.Seller.RegisterId));
    page.Font(11);
    y = 50;
    for (const QString& line : AddressLines(invoice.Buyer.Name, invoice.Buyer.Address))
        page.Left(LeftMm, y += 5.5, line);
    if (!invoice.Buyer.VatId.empty())
        page.Left(LeftMm, y += 5.5, labels.VatId + ": " + Text(invoice.Buyer.VatId));

    y = 100;
    page.Font(16, true);
    const bool credit = invoice.Type == TInvoiceType::CreditNote;
    page.Left(LeftMm, y, (credit ? labels.CreditNote : labels.Invoice) + ' ' + Text(invoice.Number));
    page.Font(10);
    page.Left(LeftMm, y += 8, labels.IssueDate + ": " + DateText(invoice.IssueDate, invoice.Language));
    page.Left(LeftMm, y += 5, labels.SupplyDate + ": " + DateText(invoice.SupplyDate, invoice.Language));
    if (invoice.Corrects)
        page.Left(LeftMm, y += 5,
                  labels.Corrects + ": " + Text(invoice.Corrects->Number) + " (" +
                      DateText(invoice.Corrects->IssueDate, invoice.Language) + ")");

    y += 12;
    page.Font(10, true);
    page.Left(LeftMm, y, labels.Quantity);
    page.Left(LeftMm + 15, y, labels.Item);
    page.Right(140, y, labels.UnitPrice);
    page.Right(160, y, labels.Rate);
    page.Right(RightMm, y, labels.Net);
    page.Font(10);
    for (std::size_t i = 0; i < invoice.Lines.size(); ++i) {
        const TInvoiceLine& line = invoice.Lines[i];
        y += 6;
        page.Left(LeftMm, y, QString::number(line.Quantity));
        page.Left(LeftMm + 15, y, Text(line.Name));
        page.Right(140, y, Amount(line.GrossUnitCents, invoice));
        page.Right(160, y, RateText(line.RateBasisPoints, invoice.Language));
        page.Right(RightMm, y, Amount(amounts.LineNetCents[i], invoice));
    }
    y += 10;
    for (const TVatBreakdown& part : amounts.Breakdown) {
        const QString rate = RateText(part.RateBasisPoints, invoice.Language);
        page.Left(110, y, labels.Net + ' ' + rate);
        page.Right(RightMm, y, Amount(part.NetCents, invoice));
        page.Left(110, y += 5, labels.Vat + ' ' + rate);
        page.Right(RightMm, y, Amount(part.VatCents, invoice));
        y += 5;
    }
    // The law wants the VAT of an invoice in another currency stated in euros as well.
    if (invoice.VatInEuroCents) {
        page.Left(110, y,
                  invoice.Language == TInvoiceLanguage::English ? QStringLiteral("VAT in euros")
                                                                : QStringLiteral("USt in Euro"));
        page.Right(RightMm, y, AmountIn(*invoice.VatInEuroCents, "EUR", invoice.Language));
        y += 5;
    }
    page.Font(10, true);
    page.Left(110, y += 2, labels.Total);
    page.Right(RightMm, y, Amount(amounts.GrossCents, invoice));
    page.Font(10);
    page.Left(110, y += 5, labels.Paid);
    page.Right(RightMm, y, Amount(invoice.PaidCents, invoice));
    page.Left(110, y += 5, labels.Due);
    page.Right(RightMm, y, Amount(amounts.DueCents, invoice));
    if (!invoice.PaymentReference.empty())
        page.Left(LeftMm, y += 10, labels.Reference + ": " + Text(invoice.PaymentReference));
    if (!invoice.ExemptionNote.empty()) {
        const QRectF note(LeftMm * DotsPerMillimetre, (y + 6) * DotsPerMillimetre,
                          (RightMm - LeftMm) * DotsPerMillimetre, 30 * DotsPerMillimetre);
        painter.drawText(note, Qt::TextWordWrap, Text(invoice.ExemptionNote));
    }
}

} // namespace

TInvoicePainting InvoicePagePainting(const TInvoice& invoice)
{
    return [invoice](QPainter& painter, QPagedPaintDevice&) { PaintInvoice(painter, invoice); };
}
