/*
 * Converts between amount texts and whole cents in integer arithmetic, so nothing is rounded.
 */
#include "Cents.h"

#include <cstdio>

namespace {

// More digits than any real amount has, far from overflowing the cents.
constexpr std::size_t MostWholeDigits = 15;
// ISO 20022 amounts have at most five decimals.
constexpr std::size_t MostDecimals = 5;

bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::optional<long long> ParseCents(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() || whole.size() > MostWholeDigits || !AllDigits(whole))
        return std::nullopt;
    if (point != std::string_view::npos && (decimals.empty() || decimals.size() > MostDecimals))
        return std::nullopt;
    // From the third decimal on only zeros pass: "35.500" is accepted, "35.505" refused. With two
    // decimals or fewer the search finds nothing.
    if (!AllDigits(decimals) || decimals.find_first_not_of('0', 2) != std::string_view::npos)
        return std::nullopt;
    long long cents = 0;
    for (const char c : whole)
        cents = cents * 10 + (c - '0');
    // Missing decimals count as zero: "35.5" goes from 35 to 355 and then to 3550.
    for (std::size_t i = 0; i < 2; ++i)
        cents = cents * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    return cents;
}

std::string CentsText(long long cents)
{
    char text[32];
    // The sign is printed apart because -50 / 100 is 0 and would lose it; -50 gives "-0.50".
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  (cents < 0 ? -cents : cents) / 100, (cents < 0 ? -cents : cents) % 100);
    return text;
}
