#pragma once

#include "OrderLetterFilling.h"

#include <string>
#include <string_view>

// The vendor's values on the letter, from the product settings: the one place a vendor
// changes them.
TLetterVendor LetterVendorFromSettings(bool english);

// An IBAN as it is printed: in groups of four characters.
std::string IbanInGroups(std::string_view iban);
