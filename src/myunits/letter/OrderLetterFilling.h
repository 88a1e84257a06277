#pragma once

#include "PaymentAndDelivery.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The postal order letter: a rich-text template whose placeholders take the customer's
// values and the order's sentences.

// The vendor as the letter names it: where the order goes and where the money goes. Texts in
// code page 1252.
struct TLetterVendor {
    std::string Company;
    std::string Street;
    std::string PostalCodeAndTown;
    std::string Country;
    std::string AccountHolder;
    std::string BankName;
    // As printed: in groups of four characters.
    std::string Iban;
    std::string Bic;
};

// A placeholder whose value is rich text already, such as a picture: inserted as given.
struct TRichTextPlaceholder {
    std::string Placeholder;
    std::string Rtf;
};

// Everything the letter says, as the wizard holds it. What the customer typed keeps every
// character (Unicode, memo texts as their lines); the system's own texts are in code page
// 1252; prices are already formatted.
struct TOrderLetterValues {
    bool IsEnglish = false;
    QString FirstName;
    QString LastName;
    QStringList AddressLines;
    QString State;
    QString Email;
    QString City;
    QString Zip;
    QString Country;
    QString Phone;
    QString Fax;
    QStringList CommentLines;
    std::string WhereFound;
    QStringList InfoLines;
    std::string Date;
    // The same day for machines: "2024-05-17".
    std::string IsoDate;
    int Licences = 1;
    std::string OrderId;
    // The order's payment reference (a creditor reference, compact); printed in groups of four.
    std::string PaymentReference;
    // The product's name in the letter's language, and the version ordered.
    std::string AppName;
    std::string ProductVersion;
    std::string PayeeName;
    TLetterPayment Payment = TLetterPayment::Cash;
    TLetterDelivery Delivery = TLetterDelivery::Email;
    // The order's price and the CD surcharge alone, in both currencies.
    std::string PriceDollar;
    std::string PriceEuro;
    std::string CdSurchargeDollar;
    std::string CdSurchargeEuro;
    // The order's price in cents, as the codes carry it.
    long long PriceEuroCents = 0;
    long long PriceDollarCents = 0;
    TLetterVendor Vendor;
    // Filled after the placeholders above; a name of theirs keeps their value.
    std::vector<TRichTextPlaceholder> RichTextPlaceholders;
};

std::string PriceLine(const TOrderLetterValues& values);
std::string PaymentSentence(const TOrderLetterValues& values);
std::string DeliverySentence(const TOrderLetterValues& values);

// The template with every placeholder of its own text replaced, in one pass over the template.
// Each value is inserted as rich text that prints exactly as typed and is never searched for
// placeholders, so the letter grows with the template and the values alone. A placeholder
// that is not known stays as it is.
std::string FillOrderLetter(const std::string& templateText, const TOrderLetterValues& values);
