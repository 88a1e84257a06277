#pragma once

#include "Invoice.h"

#include <string>

// What an invoice says in words, in its language (UTF-8).

// The first licence, which costs the full price, and the further ones.
std::string FirstLicenceLineName(TInvoiceLanguage language);
std::string FurtherLicenceLineName(TInvoiceLanguage language);
std::string CdLineName(TInvoiceLanguage language);

// The terms of an invoice not yet paid in full.
std::string PaymentTermsText(TInvoiceLanguage language);

// The line of a credit note that gives money back.
std::string RefundLineName(TInvoiceLanguage language);
