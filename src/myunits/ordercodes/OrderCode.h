#pragma once

#include "PaymentAndDelivery.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The whole order as text in a code on the letter, so that the vendor can take it over
// without typing. Texts are UTF-8, as the customer typed them.
//
// Format "ORDER-CODE 4": UTF-8 (the code says so with its ECI designator 26), lines
// separated by LF. The first line names the format and its version, the same for every
// vendor, so that a customer scanning the code reads no other maker's name; every further
// line is "key: value" (the key, a colon, one blank, the value, which may be empty). The
// keys, always all of them and in this order:
//   product, licences, total-eur, total-usd (amounts with a point and two decimals),
//   payment (cash, check or wire-transfer), delivery (email, postal or cd), order-id,
//   reference (the payment reference, compact: "RF18539007547034"), language (de or en, the
//   edition that wrote the letter, so that the vendor answers in it), date, first-name,
//   last-name, address, zip, city, state, country, email, phone, fax, comments, info
// In a value, every line break of any kind (CR LF, CR, LF, VT, FF, the file, group and record
// separators, NEL, the line and paragraph separators) is written "\n" and a backslash "\\";
// a tab becomes a blank and other control characters are left out, so that a reader splitting
// lines by any rule sees each key once. When the order does not fit the code, values are cut
// between two characters, never inside an escape: comments and info give way first, then the
// longest values are shortened to one length, so that every field keeps its start; the code
// then ends with the line "truncated: yes". The printed letter always holds everything.

// The format's name and the version this wizard writes; a reader knows the format by them.
constexpr std::string_view OrderCodeFormatName = "ORDER-CODE";
constexpr int OrderCodeFormat = 4;

struct TOrderCodeValues {
    std::string AppName;
    int Licences = 1;
    long long TotalEuroCents = 0;
    long long TotalDollarCents = 0;
    TLetterPayment Payment = TLetterPayment::Cash;
    TLetterDelivery Delivery = TLetterDelivery::Email;
    std::string OrderId;
    // The order's creditor reference, compact.
    std::string Reference;
    // The edition that wrote the letter: English, else German.
    bool IsEnglish = false;
    // The order's date, e.g. "2024-05-17".
    std::string Date;
    std::string FirstName;
    std::string LastName;
    std::vector<std::string> AddressLines;
    std::string Zip;
    std::string City;
    std::string State;
    std::string Country;
    std::string Email;
    std::string Phone;
    std::string Fax;
    std::vector<std::string> CommentLines;
    std::vector<std::string> InfoLines;
};

// The most bytes a code of the largest version that stays readable at print size holds:
// version 25 at error correction level M in byte mode behind the UTF-8 designator. With
// modules of 0.53 mm the symbol is 62 mm wide and 66 mm with its quiet zone, which a phone
// reads from a letter at arm's length; a larger version would crowd the letter's page.
constexpr int OrderCodeLargestVersion = 25;
constexpr std::size_t OrderCodeCapacity = 994;

// The code's text, at most capacity bytes.
std::string OrderCodePayload(const TOrderCodeValues& values, std::size_t capacity = OrderCodeCapacity);
