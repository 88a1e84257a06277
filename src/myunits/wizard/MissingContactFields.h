#pragma once

#include <QString>

#include <string>
#include <vector>

// The fields of the address page that the vendor answers a postal order by, in their order on
// the page.
enum class TContactField { FirstName, LastName, Email, Address, City };

// What the customer typed into those fields, every character kept.
struct TLetterContact {
    QString FirstName;
    QString LastName;
    QString Email;
    QString Address;
    QString City;
    // The code comes by e-mail; otherwise it, or the CD, comes by post.
    bool DeliveryByEmail = true;
};

// The fields that keep the vendor from answering, in page order: a first or last name; the e-mail
// address for delivery by e-mail, the address and city for delivery by post; and any e-mail
// address that cannot be one (nothing before the "@", or no "." after it followed by more). A
// field that shows nothing (white space and invisible characters alone) is empty.
std::vector<TContactField> MissingContactFields(const TLetterContact& contact);

// One message naming the fields as the labels of the address page do, in German or English.
std::string MissingContactFieldsMessage(const std::vector<TContactField>& fields, bool english);
