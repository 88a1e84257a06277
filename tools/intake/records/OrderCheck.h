#pragma once

#include "OrderCodeReading.h"

#include <optional>
#include <string>

// What the vendor should look at before taking an order over: "ok", or the reasons joined by
// ";" in this order: "total-mismatch" (the totals are not the product's price for the
// licences and the delivery), "bad-reference" (a reference whose check digits fail, or none
// in a code of format 2), "truncated", "duplicate" (its reference was read before in the same
// run), "unknown-format" (the code is not of a known format, or names a delivery the wizard
// never writes, whose price is then not guessed).
std::string OrderCheck(const TOrderRecord& order, bool duplicate);

// The order's price in euros by the product's price rule, for its licences and delivery,
// whatever totals the code claims; nothing when its licence count or its delivery is none
// the wizard writes.
std::optional<long long> OrderPriceEuroCents(const TOrderRecord& order);

// Whether the customer pays inside the letter (cash or cheque) rather than by transfer.
bool IsPaidInsideLetter(const TOrderRecord& order);
