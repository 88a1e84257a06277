#include "CustomerCountry.h"

#include "CountryTextFolding.h"
#include "FoldedCountryNames.h"

#include <algorithm>
#include <string>

TCustomerCountry CustomerCountry(std::string_view countryField, const TVendorTaxSettings& vendor)
{
    const std::string folded = FoldedCountryText(countryField);
    if (folded.empty()) {
        if (vendor.MissingCountryIsVendorCountry)
            return {ECountryReading::Found, vendor.Country};
        return {ECountryReading::Missing, std::nullopt};
    }
    const auto names = FoldedCountryNames();
    const auto found = std::lower_bound(
        names.begin(), names.end(), folded,
        [](const TFoldedCountryName& name, const std::string& text) { return name.Folded < text; });
    if (found == names.end() || found->Folded != folded)
        return {ECountryReading::Unknown, std::nullopt};
    if (found->Code.empty())
        return {ECountryReading::Ambiguous, std::nullopt};
    return {ECountryReading::Found, TCountryCode::FromText(found->Code)};
}
