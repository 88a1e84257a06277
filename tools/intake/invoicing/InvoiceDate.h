#pragma once

#include <string>

// A calendar day as invoices carry it, without a time or a zone.
struct TInvoiceDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    bool operator==(const TInvoiceDate&) const = default;
};

// Whether the day exists in the Gregorian calendar (no 31 April, 29 February in leap years
// only), between the years 1900 and 9999.
bool IsRealDate(const TInvoiceDate& date);

// The date in UN/CEFACT format 102: "20261219".
std::string DateText102(const TInvoiceDate& date);
