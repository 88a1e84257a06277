#pragma once

#include <string>
#include <vector>

// The fields of the address page that the vendor answers a postal order by, in their order on
// the page.
enum class TContactField { FirstName, LastName, Email, Address, City };

// What the customer typed into those fields, as the wizard reads them (code page 1252).
struct TLetterContact {
    std::string FirstName;
    std::string LastName;
    std::string Email;
    std::string Address;
    std::string City;
    // The code comes by e-mail; otherwise it, or the CD, comes by post.
    bool DeliveryByEmail = true;
};

// The fields that keep the vendor from answering, in page order: a first or last name; the e-mail
// address for delivery by e-mail, the address and city for delivery by post; and any e-mail
// address that cannot be one (no "@", or no "." after it). A field of blanks alone is empty.
std::vector<TContactField> MissingContactFields(const TLetterContact& contact);

// One message naming the fields as the labels of the address page do, in German or English.
std::string MissingContactFieldsMessage(const std::vector<TContactField>& fields, bool english);
