#pragma once

#include "IsoCountryNames.h"

#include <span>

// What customers write for a country beside its names and ISO codes: the international
// vehicle registration codes (D, A, CH), the usual abbreviations (UK, U.S.) and a few names
// that iso-codes lacks (Holland, England).
std::span<const TCountryName> CountryAbbreviations();
