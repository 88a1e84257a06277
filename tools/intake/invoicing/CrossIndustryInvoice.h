#pragma once

#include "Invoice.h"

#include <string>

// The invoice as the XML of an electronic invoice: UN/CEFACT Cross Industry Invoice D16B in
// the EN 16931 profile (guideline urn:cen.eu:en16931:2017), as ZUGFeRD 2 and Factur-X carry
// it, in UTF-8. Raises std::invalid_argument with InvoiceProblem's line for an invoice that
// cannot be written.
std::string CrossIndustryInvoiceXml(const TInvoice& invoice);
