#include "CountryTextFolding.h"
#include "CustomerCountry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Whatever a customer typed as the country, the reading names a code exactly when it found
// one, and the folded text folds to itself, so that a name read back from the book reads the
// same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view field(reinterpret_cast<const char*>(data), size);
    const TVendorTaxSettings vendor = {.Country = *TCountryCode::FromText("DE")};
    const TCustomerCountry country = CustomerCountry(field, vendor);
    if ((country.Reading == ECountryReading::Found) != country.Code.has_value())
        std::abort();
    const std::string folded = FoldedCountryText(field);
    if (FoldedCountryText(folded) != folded)
        std::abort();
    if (CustomerCountry(folded, vendor).Code != country.Code)
        std::abort();
    return 0;
}
