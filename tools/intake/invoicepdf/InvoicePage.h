#pragma once

#include "HybridInvoicePdf.h"
#include "Invoice.h"

// The invoice as a reader sees it, on one A4 page in its language: the seller and the buyer,
// the number and the dates, the lines, the net amount and the VAT of each rate, the total,
// what was paid and the payment reference, and the note why no VAT is charged where that is so.
TInvoicePainting InvoicePagePainting(const TInvoice& invoice);
