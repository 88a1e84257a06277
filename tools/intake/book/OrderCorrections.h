#pragma once

#include "OrderActs.h"
#include "OrderCodeReading.h"

#include <string>
#include <string_view>
#include <vector>

// The vendor's corrections of an order's customer data (a mistyped e-mail address, a name).
// The order code stays as the letter had it; each correction is an act of the journal, and
// the order as everything after reads it is the code's with the corrections applied in the
// order they were made.

// The keys that are the customer's and may be corrected: names, address, country and ways of
// reaching them; never what was ordered, its amounts, reference or date, nor the customer's
// own words (comments).
bool IsCorrectableKey(std::string_view key);
// "first-name, last-name, ... fax, vat-id or currency": these keys and the invoice's
// (OrderInvoiceDetails.h).
std::string CorrectableKeysText();

// Why the value cannot be the key's in the order (the order as corrected so far), as the
// wizard would refuse it: a key that is not correctable, a value that is not one line of text,
// a name left empty, an e-mail address that cannot be one or left empty for delivery by
// e-mail; empty when it can.
std::string CorrectionProblem(const TOrderRecord& order, std::string_view key, const std::string& value);

// Applies the corrections among the acts, in their order; the acts of other kinds are passed over.
void ApplyCorrections(TOrderRecord& order, const std::vector<TAct>& acts);
