#include "OrderLetterFilling.h"

#include "Conversions.h"
#include "RtfEscape.h"
#include "tabstractidata.h"

#include <utility>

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
    case TLetterPayment::WireTransfer:
        return english ? "has already been submitted by wire transfer to the bank account written below."
                       : "habe ich bereits an die unten angegebene Bankverbindung \xfc"
                         "berwiesen.";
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

std::string FillOrderLetter(const std::string& templateText, const TOrderLetterValues& values)
{
    const std::string comments = RtfLines(values.CommentLines);
    // The passes and their order are part of the letter's behaviour: a value that holds a
    // later placeholder is filled by that later pass, "<COMMENTS>" is filled twice.
    const std::pair<const char*, std::string> passes[] = {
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
        {"<COMMENTS>", comments},
        {"<REFERENCE>", RtfText(values.WhereFound)},
        {"<INFO>", RtfLines(values.InfoLines)},
        {"<COMMENTS>", comments},
        {"<ANSWERMETHOD>", RtfText(DeliverySentence(values))},
        {"<DATE>", RtfText(values.Date)},
        {"<NROFCOPIES>", IntToStr(values.Licences)},
        {"<PRICESTRING>", RtfText(PriceLine(values))},
        {"<PAYMENTMETHOD>", RtfText(PaymentSentence(values))},
        {"<VER>", "0"},
        {"<ORDERID>", RtfText(values.OrderId)},
        {"<APPNAME>", RtfText(values.AppName)},
    };
    std::string letter = templateText;
    for (const auto& [placeholder, value] : passes)
        letter = ReplaceAll(letter, placeholder, value);
    return letter;
}
