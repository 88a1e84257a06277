#pragma once

#include "OrderActs.h"
#include "OrderCodeReading.h"
#include "ProductPrice.h"

#include <array>
#include <string>
#include <string_view>

// What an order's invoice needs that the letter has no field for, as the vendor gives it with
// correct: the business customer's VAT ID (written in the comments, "Bitte Rechnung mit UID
// ATU12345678") and the currency a letter's cash or cheque came in. Like the other corrections,
// each is an act of the journal; unlike them, it is fixed once the order has its invoice.
struct TOrderInvoiceDetails {
    // Compact (CompactVatId); empty when the customer gave none.
    std::string VatId;
    PriceCurrency Currency = PriceCurrency::Euro;
};

constexpr std::array<std::string_view, 2> InvoiceDetailKeys = {"vat-id", "currency"};

bool IsInvoiceDetailKey(std::string_view key);

// "EUR" or "USD".
std::string_view CurrencyCode(PriceCurrency currency);

struct TInvoiceDetailValue {
    // As the book keeps it: the VAT ID compact, the currency's code; empty to remove a VAT ID.
    std::string Value;
    // Why the value cannot be the order's, one line; empty when it can.
    std::string Problem;
};

// The value the key takes for the order as corrected so far (its country, its payment), given
// the number of its invoice (empty for none).
TInvoiceDetailValue InvoiceDetailValue(const TOrderRecord& order, const std::string& invoice,
                                       std::string_view key, const std::string& value);

// The details the acts give, in their order; the acts of other kinds are passed over.
TOrderInvoiceDetails InvoiceDetailsOf(const std::vector<TAct>& acts);
