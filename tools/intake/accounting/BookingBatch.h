#pragma once

#include <string>
#include <vector>

// The accountant's booking batch: the German tax advisers' import of bookings as a text of
// semicolon-separated fields (docs/invoices.md, "The booking batch"), made from figures alone.

enum class TChartOfAccounts { Skr03, Skr04 };

struct TBookingBatchHeader {
    // The tax adviser's number (1001 to 9999999) and the client's (1 to 99999).
    long long AdviserNumber = 0;
    long long ClientNumber = 0;
    // The days as "2026-12-01": the financial year's first, the batch's first and last.
    std::string FiscalYearStart = {};
    std::string First = {};
    std::string Last = {};
    // The digits of a general ledger account, 4 to 8.
    int AccountLength = 4;
    TChartOfAccounts Chart = TChartOfAccounts::Skr03;
    // When the batch was made, as "20261219230512000" (milliseconds last).
    std::string Created = {};
    // UTF-8, cut to the field's 30 characters.
    std::string Label = {};
};

enum class TBookingSide { Debit, Credit };

struct TAccountBooking {
    // Signed: a negative amount is booked on the other side.
    long long Cents = 0;
    // The side of Account; ContraAccount takes the other.
    TBookingSide Side = TBookingSide::Debit;
    std::string Account = {};
    std::string ContraAccount = {};
    // "2026-12-19", inside the batch's days.
    std::string Date = {};
    // The invoice number that ties the booking to its open item; characters the field cannot
    // take become "_".
    std::string Document = {};
    // UTF-8, cut to the field's 60 characters.
    std::string Text = {};
    // A sale taxed in another EU country: the buyer's VAT ID, or the country's code alone for
    // a consumer (one-stop shop); empty for others.
    std::string EuCountryOrVatId = {};
    // The rate of that country as the invoice writes it ("21", "5.5"); empty when none.
    std::string EuRate = {};
};

// The whole file: the header line, the columns' names, one line per booking with an amount,
// each ended by CR LF, in code page 1252.
std::string BookingBatchText(const TBookingBatchHeader& header, const std::vector<TAccountBooking>& bookings);

// The number of fields of every line after the header.
inline constexpr int BookingBatchColumns = 125;
