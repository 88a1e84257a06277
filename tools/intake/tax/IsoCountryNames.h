#pragma once

#include <span>
#include <string_view>

// A country's name in one language, or one of its ISO 3166-1 codes, as Debian's iso-codes
// writes it (UTF-8), with the country's alpha-2 code.
struct TCountryName {
    std::string_view Name;
    std::string_view Code;
    // A translation of the English name: where it is another country's English name or code
    // too, that country's is meant (catalogues hold mistranslations: "Mexico" for Malaysia).
    bool Translated = false;
};

// Every name of every country in every language of iso-codes, generated at build time.
std::span<const TCountryName> IsoCountryNames();
