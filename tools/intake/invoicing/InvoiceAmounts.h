#pragma once

#include "Invoice.h"

#include <vector>

// The invoice's net amounts and VAT, made from the gross prices the customer pays. EN 16931
// counts from net amounts: the VAT of a category is its taxable amount times the rate,
// rounded to the cent (BR-CO-17, BR-S-09), and the total is their sum (BR-CO-15). Done the
// other way round, from the gross, the VAT is worked out once per category, never per line,
// so that the total is to the cent what the customer pays:
// - the category's net is the amount whose VAT, rounded, adds up to the category's gross;
// - some gross amounts have no such net (15.00 at 19 %: 12.60 + 2.39 is 14.99, 12.61 + 2.40 is
//   15.01); then the VAT is the tax contained in the gross (gross x rate / (100 + rate),
//   rounded), as tax offices work it out from a gross price, and the net the rest. That VAT
//   is within a cent of the rounded product, inside the rules' own tolerance;
// - the lines share the category's net in proportion to their gross, the cents left over
//   going to the lines with the largest remainders, so that they add up to it (BR-S-08).

struct TVatBreakdown {
    TVatCategory Category = TVatCategory::Standard;
    int RateBasisPoints = 0;
    long long GrossCents = 0;
    long long NetCents = 0;
    long long VatCents = 0;
};

struct TInvoiceAmounts {
    // One a line, in the invoice's order.
    std::vector<long long> LineNetCents;
    // One a category and rate, in the order the lines first name them.
    std::vector<TVatBreakdown> Breakdown;
    long long NetCents = 0;
    long long VatCents = 0;
    long long GrossCents = 0;
    // The gross less what was paid already.
    long long DueCents = 0;
};

// For an invoice whose lines InvoiceProblem found sound.
TInvoiceAmounts InvoiceAmounts(const TInvoice& invoice);
