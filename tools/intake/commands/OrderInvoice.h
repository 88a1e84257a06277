#pragma once

#include "ExchangeRate.h"
#include "Invoice.h"
#include "OrderCodeReading.h"
#include "OrderInvoiceDetails.h"

#include <optional>
#include <string>

// What the invoice of an order shipped on a day needs beyond the order itself.
struct TInvoiceFacts {
    std::string Number;
    TInvoiceDate Day;
    // What the book counts as paid for the order, in euros.
    long long PaidCents = 0;
    // The customer's VAT ID and the order's currency, as the vendor set them.
    TOrderInvoiceDetails Details;
    // The month's rate, for the VAT in euros of an invoice in dollars that charges VAT.
    std::optional<TUsdPerEur> UsdPerEur;
};

struct TOrderInvoice {
    TInvoice Invoice;
    // Why the order can have no invoice (its country reads as none, a rule of the invoice
    // refuses it); empty when it has one.
    std::string Error;
};

// The invoice of a shipped order (as the vendor corrected it): the vendor file's seller, the
// customer as the buyer, the VAT its country and what it bought take, the lines by the price
// rule in the order's currency, in the order's language, dated the day it ships.
TOrderInvoice OrderInvoice(const TOrderRecord& order, const TInvoiceFacts& facts);

// The language of the order's invoices: English for an English letter, German for the rest.
TInvoiceLanguage InvoiceLanguageOf(const TOrderRecord& order);

// What the book counts in euros against the order's euro price (paid, or taken back), as the
// same share of its price in the currency; at most the price.
long long ShareInOrderCurrency(long long euroCents, const TOrderRecord& order, PriceCurrency currency);
