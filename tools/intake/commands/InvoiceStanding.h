#pragma once

#include "OrderInvoices.h"

#include <optional>
#include <string>

// What the order's invoice still stands for: its gross less the credit notes that correct
// it, each as its kept XML says. All the credit notes of an invoice together give back at
// most its gross.
struct TInvoiceStanding {
    // Nothing when the order has no invoice.
    std::optional<TIssuedInvoice> Invoice;
    long long StandingCents = 0;
    // Why the invoice's or a credit note's figures cannot be read back from the book.
    std::string Error;
};

TInvoiceStanding InvoiceStandingOf(TSqliteDatabase& database, long long orderId);
