#pragma once

#include "OrderLetterFilling.h"

#include <string>

// The vendor's values on the letter, from the product settings: the one place a vendor
// changes them.
TLetterVendor LetterVendorFromSettings(bool english);
