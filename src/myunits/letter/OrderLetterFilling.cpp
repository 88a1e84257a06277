#include "OrderLetterFilling.h"

#include "Conversions.h"
#include "Iban.h"
#include "RtfEscape.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// The reference in groups of four, as the letter prints it. Its groups may go to the next line
// one by one, as an IBAN's do: held together, the reference would leave the justified line
// before it with wide gaps. A last group shorter than four is held to the one before by a
// no-break space, so that no line begins with a stray "03".
std::string ReferenceInSentence(const std::string& compact)
{
    std::string grouped = InGroupsOfFour(compact);
    const std::size_t lastBlank = grouped.rfind(' ');
    if (lastBlank != std::string::npos && grouped.size() - lastBlank - 1 < 4)
        grouped[lastBlank] = '\xa0';
    return grouped;
}

} // namespace

std::string PriceLine(const TOrderLetterValues& values)
{
    return values.IsEnglish ? values.PriceDollar + " or " + values.PriceEuro : values.PriceEuro;
}

std::string PaymentSentence(const TOrderLetterValues& values)
{
    const bool english = values.IsEnglish;
    switch (values.Payment) {
    case TLetterPayment::Cash:
        return english ? "Is included cash in this letter." : "liegt bar diesem Brief bei.";
    case TLetterPayment::Check:
        return english ? "is included as a check or money order payable to " + values.PayeeName +
                             ", in this letter."
                       : "liegt als Scheck, ausgestellt f\xfcr " + values.PayeeName + ", bei.";
    case TLetterPayment::WireTransfer: {
        // The reference comes first: the vendor's bank matches the transfer to the letter by it.
        const std::string reference = ReferenceInSentence(values.PaymentReference);
        return english ? "has already been submitted by wire transfer to the bank account written below, "
                         "giving " +
                             reference + " and my full name as the payment reference."
                       : "habe ich bereits mit dem Verwendungszweck " + reference +
                             " und meinem vollst\xe4ndigen Namen an die unten angegebene Bankverbindung \xfc"
                             "berwiesen.";
    }
    }
    return {};
}

std::string DeliverySentence(const TOrderLetterValues& values)
{
    const std::string& name = values.AppName;
    if (values.IsEnglish) {
        switch (values.Delivery) {
        case TLetterDelivery::Email:
        case TLetterDelivery::Postal:
            return "A registration code which fully unlocks my copy of " + name + " will be returned by " +
                   (values.Delivery == TLetterDelivery::Email ? "e-mail" : "postal mail") +
                   " after my payment has arrived.";
        case TLetterDelivery::CD:
            return "The latest version of " + name +
                   " will be returned on CD-ROM after my payment has arrived. The additional shipping and "
                   "handling fee of " +
                   values.CdSurchargeDollar + " or " + values.CdSurchargeEuro +
                   " is already included in my payment.";
        }
        return {};
    }
    switch (values.Delivery) {
    case TLetterDelivery::Email:
    case TLetterDelivery::Postal:
        return "Ein Registriercode, der meine Kopie von " + name +
               " in die Vollversion umwandelt wird mir nach Eingang meiner Bezahlung per " +
               (values.Delivery == TLetterDelivery::Email ? "Email" : "Post") + " zugestellt.";
    case TLetterDelivery::CD:
        return "Nach Eingang meiner Bezahlung wird mir die neuste Version des Programmes auf CD-ROM per Post "
               "zugestellt. Die hierzu erforderliche Pauschalgeb\xfchr von " +
               values.CdSurchargeEuro + " ist bereits in meiner Bezahlung enthalten.";
    }
    return {};
}

namespace {

using TPlaceholderValues = std::unordered_map<std::string_view, std::string>;

// Every placeholder with its value as rich text. When a name comes twice, the first one's
// value is the one the letter gets.
TPlaceholderValues PlaceholderValues(const TOrderLetterValues& values)
{
    const TLetterVendor& vendor = values.Vendor;
    std::pair<std::string_view, std::string> table[] = {
        {"<FNAME>", RtfText(values.FirstName)},
        {"<LNAME>", RtfText(values.LastName)},
        {"<ADDRESS>", RtfLines(values.AddressLines)},
        {"<STATE>", RtfText(values.State)},
        {"<EMAIL>", RtfText(values.Email)},
        {"<CITY>", RtfText(values.City)},
        {"<ZIP>", RtfText(values.Zip)},
        {"<COUNTRY>", RtfText(values.Country)},
        {"<PHONE>", RtfText(values.Phone)},
        {"<FAX>", RtfText(values.Fax)},
        {"<COMMENTS>", RtfLines(values.CommentLines)},
        {"<REFERENCE>", RtfText(values.WhereFound)},
        {"<INFO>", RtfLines(values.InfoLines)},
        {"<ANSWERMETHOD>", RtfText(DeliverySentence(values))},
        {"<DATE>", RtfText(values.Date)},
        {"<NROFCOPIES>", IntToStr(values.Licences)},
        {"<PRICESTRING>", RtfText(PriceLine(values))},
        {"<PAYMENTMETHOD>", RtfText(PaymentSentence(values))},
        {"<VER>", RtfText(values.ProductVersion)},
        {"<ORDERID>", RtfText(values.OrderId)},
        {"<PAYMENTREFERENCE>", RtfText(InGroupsOfFour(values.PaymentReference))},
        {"<APPNAME>", RtfText(values.AppName)},
        {"<VENDORCOMPANY>", RtfText(vendor.Company)},
        {"<VENDORSTREET>", RtfText(vendor.Street)},
        {"<VENDORTOWN>", RtfText(vendor.PostalCodeAndTown)},
        {"<VENDORCOUNTRY>", RtfText(vendor.Country)},
        {"<ACCOUNTHOLDER>", RtfText(vendor.AccountHolder)},
        {"<BANKNAME>", RtfText(vendor.BankName)},
        {"<IBAN>", RtfText(vendor.Iban)},
        {"<BIC>", RtfText(vendor.Bic)},
    };
    TPlaceholderValues placeholders;
    for (auto& [placeholder, value] : table)
        placeholders.try_emplace(placeholder, std::move(value));
    for (const TRichTextPlaceholder& richText : values.RichTextPlaceholders)
        placeholders.try_emplace(richText.Placeholder, richText.Rtf);
    return placeholders;
}

} // namespace

// A placeholder is "<", a name without "<" or ">", and ">", so no two placeholders of the
// template overlap and reading it once from the front finds each of them.
std::string FillOrderLetter(const std::string& templateText, const TOrderLetterValues& values)
{
    const TPlaceholderValues placeholders = PlaceholderValues(values);
    const std::string_view text = templateText;
    std::string letter;
    letter.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || text[close] != '>')
            continue;
        const auto found = placeholders.find(text.substr(open, close + 1 - open));
        if (found == placeholders.end())
            continue;
        letter.append(text.substr(copied, open - copied));
        letter += found->second;
        copied = close + 1;
        open = close;
    }
    letter.append(text.substr(copied));
    return letter;
}
