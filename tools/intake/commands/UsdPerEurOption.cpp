#include "UsdPerEurOption.h"

#include "CommandLine.h"

std::optional<int> ReadUsdPerEurOption(const std::string& text, std::optional<TUsdPerEur>& rate,
                                       std::ostream& err)
{
    if (text.empty() || (rate = ReadUsdPerEur(text)))
        return std::nullopt;
    return RefuseCommandLine("--usd-per-eur \"" + text +
                                 "\" is no rate: the dollars for one euro, like 1.0842 (up to six decimals)",
                             err);
}
