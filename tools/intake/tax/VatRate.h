#pragma once

#include <compare>

// A VAT rate in hundredths of a percent (19 % is 1900, Finland's 25.5 % is 2550), so that
// amounts are reckoned in whole numbers.
struct TVatRate {
    int HundredthsOfPercent = 0;
    auto operator<=>(const TVatRate&) const = default;
};
