#pragma once

#include "OrderCodeReading.h"

#include <string>

// What the vendor should look at before taking an order over: "ok", or the reasons joined by
// ";" in this order: "total-mismatch" (the totals are not the product's price for the
// licences and the delivery), "truncated", "duplicate" (its reference was read before in the
// same run), "unknown-format".
std::string OrderCheck(const TOrderRecord& order, bool duplicate);
