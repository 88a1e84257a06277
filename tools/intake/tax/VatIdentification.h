#pragma once

#include "CountryCode.h"

#include <optional>
#include <string>
#include <string_view>

// A business customer's VAT identification number in the EU, as the vendor copies it from the
// customer's comments: the state's prefix (Greece's is EL, not its ISO code GR), then the
// characters that state's numbers take. Germany's and Austria's check digits are checked too.

// The text without blanks (spaces, tabs, no-break spaces), in capitals.
std::string CompactVatId(std::string_view text);

struct TVatIdReading {
    // The ISO 3166-1 country of a number of the right shape.
    std::optional<TCountryCode> Country;
    // Why the compact text is no VAT ID, one phrase; empty when it is one.
    std::string Problem;
};

// Reads a compact VAT ID.
TVatIdReading ReadVatId(std::string_view compact);

// Whether free text (a customer's comments) holds something of the shape of an EU VAT ID.
bool MentionsVatId(std::string_view text);

// Why a VAT ID cannot be that of a customer in the country: a number of another state; empty
// when it is the country's.
std::string VatIdCountryProblem(std::string_view compact, TCountryCode customerCountry);
