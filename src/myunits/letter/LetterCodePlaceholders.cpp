#include "LetterCodePlaceholders.h"

#include "LetterCodes.h"
#include "RtfEscape.h"
#include "Text1252.h"
#include "TypedText.h"

#include <algorithm>

namespace {

// The codes carry UTF-8: what the customer typed keeps every character, the system's own
// texts leave code page 1252 here.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A one-line field's text stays one line in the codes as on the letter.
std::string Utf8Line(const QString& text)
{
    return OneLineText(text).toStdString();
}

std::string Utf8(const std::string& text1252)
{
    return ToQString(text1252).toStdString();
}

// The wizard's order ID ends in a blank when the affiliate gave no tracking ID; a transfer's
// reference and the vendor's records want the ID alone.
std::string OrderId(const TOrderLetterValues& values)
{
    return ToQString(values.OrderId).trimmed().toStdString();
}

std::vector<std::string> Utf8(const QStringList& lines)
{
    std::vector<std::string> utf8;
    utf8.reserve(lines.size());
    for (const QString& line : lines)
        utf8.push_back(Utf8(line));
    return utf8;
}

} // namespace

TGiroCodeValues LetterGiroCodeValues(const TOrderLetterValues& values)
{
    TGiroCodeValues code;
    code.Bic = Utf8(values.Vendor.Bic);
    code.PayeeName = Utf8(values.Vendor.AccountHolder);
    code.Iban = Utf8(values.Vendor.Iban);
    code.AmountCents = values.PriceEuroCents;
    code.Reference = values.PaymentReference;
    code.AppName = Utf8(values.AppName);
    // One blank between the names, none around them, whatever the customer typed.
    code.CustomerName = Utf8(OneLineText(values.FirstName + ' ' + values.LastName).simplified());
    code.OrderId = OrderId(values);
    return code;
}

TOrderCodeValues LetterOrderCodeValues(const TOrderLetterValues& values)
{
    TOrderCodeValues code;
    code.AppName = Utf8(values.AppName);
    code.Licences = values.Licences;
    code.TotalEuroCents = values.PriceEuroCents;
    code.TotalDollarCents = values.PriceDollarCents;
    code.Payment = values.Payment;
    code.Delivery = values.Delivery;
    code.OrderId = OrderId(values);
    code.Reference = values.PaymentReference;
    code.IsEnglish = values.IsEnglish;
    code.Date = values.IsoDate;
    code.FirstName = Utf8Line(values.FirstName);
    code.LastName = Utf8Line(values.LastName);
    code.AddressLines = Utf8(values.AddressLines);
    code.Zip = Utf8Line(values.Zip);
    code.City = Utf8Line(values.City);
    code.State = Utf8Line(values.State);
    code.Country = Utf8Line(values.Country);
    code.Email = Utf8Line(values.Email);
    code.Phone = Utf8Line(values.Phone);
    code.Fax = Utf8Line(values.Fax);
    code.CommentLines = Utf8(values.CommentLines);
    code.InfoLines = Utf8(values.InfoLines);
    return code;
}

std::vector<TRichTextPlaceholder> LetterCodePlaceholders(const TOrderLetterValues& values)
{
    // Side by side on one line the pictures stand on its base line: of one height, their
    // codes start at one height too.
    const TQrSymbol orderCode = OrderCodeSymbol(LetterOrderCodeValues(values));
    std::string giroCodePicture;
    std::string giroCodeCaption;
    int height = orderCode.Modules();
    if (values.Payment == TLetterPayment::WireTransfer) {
        const TQrSymbol giroCode = GiroCodeSymbol(LetterGiroCodeValues(values), values.IsEnglish);
        height = std::max(height, giroCode.Modules());
        giroCodePicture = giroCode.RtfPicture(height);
        giroCodeCaption = values.IsEnglish ? "Bank transfer: scan with your banking app"
                                           : Text1252FromUtf8("Überweisung: mit der Banking-App scannen");
    }
    const std::string orderCodeCaption =
        (values.IsEnglish ? "Order data for " : Text1252FromUtf8("Bestelldaten für ")) +
        values.Vendor.Company;
    return {{"<GIROCODE>", giroCodePicture},
            {"<ORDERCODE>", orderCode.RtfPicture(height)},
            {"<GIROCODECAPTION>", RtfText(giroCodeCaption)},
            {"<ORDERCODECAPTION>", RtfText(orderCodeCaption)}};
}
