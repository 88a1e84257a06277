#pragma once

#include "Invoice.h"

#include <optional>
#include <string>

// An invoice or credit note as this tool issued it, read back from the EN 16931 XML it was
// kept with (the inverse of CrossIndustryInvoiceXml), so that what corrects it starts from
// what the customer was given rather than from the order as it stands now. The XML holds each
// line's net, not its gross: the lines are given the gross amounts that share the category's
// net as the XML does, which write the same XML again. The language is the one the lines' or
// the terms' texts are in; untold when none of them tells. Nothing when the text is no
// invoice this tool writes (not XML, an element missing, amounts that do not add up).
std::optional<TInvoice> ReadIssuedInvoice(const std::string& xml, TInvoiceLanguage untold);
