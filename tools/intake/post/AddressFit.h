#pragma once

#include "OrderCodeReading.h"
#include "PrintedSheets.h"

#include <string>

// The customer's address wrapped to the width it is printed in, and whether it fits there:
// the envelope's window (PostLayout::RecipientZone, at most six lines) or a label. An address
// that would need more lines than there is room for is refused, never cut.

// The same on the letter and the label.
QFont AddressFont();

// The lines, or none and the reason in problem.
QStringList WindowAddressLines(const TPrintedSheets& sheets, const TOrderRecord& order, std::string& problem);
QStringList LabelAddressLines(const TPrintedSheets& sheets, const TOrderRecord& order, std::string& problem);
