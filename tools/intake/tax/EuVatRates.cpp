#include "EuVatRates.h"

#include <algorithm>

std::optional<TVatRate> EuStandardVatRate(TCountryCode country)
{
    const auto rates = EuStandardVatRates();
    const auto found = std::find_if(rates.begin(), rates.end(),
                                    [&](const TEuVatRate& rate) { return rate.Code == country.Text(); });
    if (found == rates.end())
        return std::nullopt;
    return found->Rate;
}
