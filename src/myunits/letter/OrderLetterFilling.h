#pragma once

#include <string>
#include <vector>

// The postal order letter: a rich-text template whose placeholders take the customer's
// values and the order's sentences.

enum class TLetterPayment { Cash, Check, WireTransfer };
enum class TLetterDelivery { CD, Postal, Email };

// Everything the letter says, as the wizard holds it: texts in code page 1252, memo texts
// as their lines, prices already formatted.
struct TOrderLetterValues {
    bool IsEnglish = false;
    std::string FirstName;
    std::string LastName;
    std::vector<std::string> AddressLines;
    std::string State;
    std::string Email;
    std::string City;
    std::string Zip;
    std::string Country;
    std::string Phone;
    std::string Fax;
    std::vector<std::string> CommentLines;
    std::string WhereFound;
    std::vector<std::string> InfoLines;
    std::string Date;
    int Licences = 1;
    std::string OrderId;
    // The product's name in the letter's language.
    std::string AppName;
    std::string PayeeName;
    TLetterPayment Payment = TLetterPayment::Cash;
    TLetterDelivery Delivery = TLetterDelivery::Email;
    // The order's price and the CD surcharge alone, in both currencies.
    std::string PriceDollar;
    std::string PriceEuro;
    std::string CdSurchargeDollar;
    std::string CdSurchargeEuro;
};

std::string PriceLine(const TOrderLetterValues& values);
std::string PaymentSentence(const TOrderLetterValues& values);
std::string DeliverySentence(const TOrderLetterValues& values);

// The template with every placeholder replaced, pass by pass in the fixed order. Each value
// is inserted as rich text that prints exactly as typed.
std::string FillOrderLetter(const std::string& templateText, const TOrderLetterValues& values);
