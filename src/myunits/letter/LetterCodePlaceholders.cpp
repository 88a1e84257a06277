#include "LetterCodePlaceholders.h"

#include "LetterCodes.h"
#include "Text1252.h"

namespace {

// The codes carry UTF-8: what the customer typed keeps every character, the system's own
// texts leave code page 1252 here.
std::string Utf8(const QString& text)
{
    return text.toStdString();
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

TGiroCodeValues GiroCodeValues(const TOrderLetterValues& values)
{
    TGiroCodeValues code;
    code.Bic = Utf8(values.Vendor.Bic);
    code.PayeeName = Utf8(values.Vendor.AccountHolder);
    code.Iban = Utf8(values.Vendor.Iban);
    code.AmountCents = values.PriceEuroCents;
    code.AppName = Utf8(values.AppName);
    code.OrderId = OrderId(values);
    code.Licences = values.Licences;
    code.IsEnglish = values.IsEnglish;
    return code;
}

TOrderCodeValues OrderCodeValues(const TOrderLetterValues& values)
{
    TOrderCodeValues code;
    code.AppName = Utf8(values.AppName);
    code.Licences = values.Licences;
    code.TotalEuroCents = values.PriceEuroCents;
    code.TotalDollarCents = values.PriceDollarCents;
    code.Payment = values.Payment;
    code.Delivery = values.Delivery;
    code.OrderId = OrderId(values);
    code.Date = values.IsoDate;
    code.FirstName = Utf8(values.FirstName);
    code.LastName = Utf8(values.LastName);
    code.AddressLines = Utf8(values.AddressLines);
    code.Zip = Utf8(values.Zip);
    code.City = Utf8(values.City);
    code.State = Utf8(values.State);
    code.Country = Utf8(values.Country);
    code.Email = Utf8(values.Email);
    code.Phone = Utf8(values.Phone);
    code.Fax = Utf8(values.Fax);
    code.CommentLines = Utf8(values.CommentLines);
    code.InfoLines = Utf8(values.InfoLines);
    return code;
}

} // namespace

std::vector<TRichTextPlaceholder> LetterCodePlaceholders(const TOrderLetterValues& values)
{
    std::vector<TRichTextPlaceholder> placeholders;
    placeholders.push_back({"<GIROCODE>", values.Payment == TLetterPayment::WireTransfer
                                              ? GiroCodeRtf(GiroCodeValues(values))
                                              : ""});
    placeholders.push_back({"<ORDERCODE>", OrderCodeRtf(OrderCodeValues(values))});
    return placeholders;
}
