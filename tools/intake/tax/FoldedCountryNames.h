#pragma once

#include <span>
#include <string_view>

// A country's name folded (FoldedCountryText), with the alpha-2 code of the country it names.
struct TFoldedCountryName {
    std::string_view Folded;
    // Empty where several countries have the name.
    std::string_view Code;
};

// Every name of iso-codes and of CountryAbbreviations() folded, each once, sorted by the folded
// text: made at build time by fold-country-names.
std::span<const TFoldedCountryName> FoldedCountryNames();
