#pragma once

#include "Invoice.h"
#include "ProductPrice.h"

#include <vector>

// An order's lines by the product's price rule (ProductPriceCents): the first licence at the
// full price, the further licences at theirs, the CD as a line of its own; all in one VAT
// category and rate.
std::vector<TInvoiceLine> OrderInvoiceLines(int licences, bool withCd, PriceCurrency currency,
                                            TInvoiceLanguage language, TVatCategory category,
                                            int rateBasisPoints);
