#pragma once

#include "CountryCode.h"
#include "VatRate.h"

#include <optional>
#include <span>
#include <string_view>

struct TEuVatRate {
    // The member state's ISO 3166-1 alpha-2 code.
    std::string_view Code;
    TVatRate Rate;
};

// The 27 member states' standard rates, from eu-vat-rates.tsv, generated at build time.
std::span<const TEuVatRate> EuStandardVatRates();

// The standard rate of a member state; nothing for a country outside the EU.
std::optional<TVatRate> EuStandardVatRate(TCountryCode country);
