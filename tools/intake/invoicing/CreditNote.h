#pragma once

#include "Invoice.h"

#include <string>

// The credit note that gives back part or all of what an invoice charged: a refund line for
// each VAT category and rate the invoice names, the amount shared among them as their gross
// shares it (the last takes what rounding leaves), so that the VAT given back is the VAT that
// was charged. The amount is at most the invoice's gross; the credit note is paid back in full.
TInvoice CreditNoteOf(const TInvoice& invoice, const TCorrectedInvoice& corrected, const std::string& number,
                      const TInvoiceDate& day, long long grossCents);
