#include "CustomerCountry.h"

#include "CountryAbbreviations.h"
#include "CountryTextFolding.h"
#include "IsoCountryNames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TFoldedName {
    std::string Folded;
    // Nothing where two countries share the folded name.
    std::optional<TCountryCode> Code;
};

// Every name folded, sorted, each once; folded once per run, as the rule of what matches is the
// folding's, in one place.
const std::vector<TFoldedName>& FoldedNames()
{
    static const std::vector<TFoldedName> names = [] {
        std::vector<std::pair<std::string, TCountryCode>> all;
        for (const auto source : {IsoCountryNames(), CountryAbbreviations()})
            for (const TCountryName& name : source)
                all.emplace_back(FoldedCountryText(name.Name), *TCountryCode::FromText(name.Code));
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        std::vector<TFoldedName> folded;
        for (const auto& [text, code] : all)
            if (!folded.empty() && folded.back().Folded == text)
                folded.back().Code.reset();
            else
                folded.push_back({text, code});
        return folded;
    }();
    return names;
}

} // namespace

TCustomerCountry CustomerCountry(std::string_view countryField, const TVendorTaxSettings& vendor)
{
    const std::string folded = FoldedCountryText(countryField);
    if (folded.empty()) {
        if (vendor.MissingCountryIsVendorCountry)
            return {ECountryReading::Found, vendor.Country};
        return {ECountryReading::Missing, std::nullopt};
    }
    const auto& names = FoldedNames();
    const auto found = std::lower_bound(names.begin(), names.end(), folded,
                                        [](const TFoldedName& name, const std::string& text) { return name.Folded < text; });
    if (found == names.end() || found->Folded != folded)
        return {ECountryReading::Unknown, std::nullopt};
    if (!found->Code)
        return {ECountryReading::Ambiguous, std::nullopt};
    return {ECountryReading::Found, found->Code};
}
