#pragma once

#include "Invoice.h"

#include <optional>
#include <string>

// The first thing that keeps the invoice from being a lawful EN 16931 invoice, as one line
// ("the seller has neither a VAT ID nor a register number, one of which identifies it in an
// electronic invoice"); nothing for an invoice that may be written.
std::optional<std::string> InvoiceProblem(const TInvoice& invoice);
