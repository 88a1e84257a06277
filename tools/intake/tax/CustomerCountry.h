#pragma once

#include "CountryCode.h"
#include "VendorTaxSettings.h"

#include <optional>
#include <string_view>

// How the country an order names reads as a code.
enum class ECountryReading {
    // One country's name, in any language of iso-codes, or its code or abbreviation.
    Found,
    // The order names no country, and the vendor file does not make that the vendor's own.
    Missing,
    // No country is called so.
    Unknown,
    // Several countries are called so (in different languages): none is chosen.
    Ambiguous,
};

struct TCustomerCountry {
    ECountryReading Reading;
    // Set exactly when the reading is Found.
    std::optional<TCountryCode> Code;
};

// The country of an order's country field (UTF-8, as the customer typed it): "Österreich",
// "Polska", "U.K." and "D" are AT, PL, GB and DE. Case, accents, dots and the blanks at the
// ends do not count. An empty field is the vendor's country only if the vendor file says so.
TCustomerCountry CustomerCountry(std::string_view countryField, const TVendorTaxSettings& vendor);
