#include "ExchangeRate.h"

#include <cstdlib>

std::optional<TUsdPerEur> ReadUsdPerEur(std::string_view text)
{
    long long millionths = 0;
    int whole = 0;
    int decimals = -1;
    for (const char character : text) {
        if (character == '.' && decimals < 0 && whole > 0) {
            decimals = 0;
            continue;
        }
        if (character < '0' || character > '9' || (decimals < 0 && whole == 3) || decimals == 6)
            return std::nullopt;
        millionths = millionths * 10 + (character - '0');
        if (decimals < 0)
            ++whole;
        else
            ++decimals;
    }
    if (whole == 0 || decimals == 0)
        return std::nullopt;
    for (int i = decimals < 0 ? 0 : decimals; i < 6; ++i)
        millionths *= 10;
    if (millionths == 0)
        return std::nullopt;
    return TUsdPerEur{millionths};
}

long long EuroCentsOf(long long dollarCents, TUsdPerEur rate)
{
    // Amounts of an order stay far below what the product could overflow.
    const long long scaled = std::llabs(dollarCents) * 1000000;
    const long long euroCents = (scaled + rate.Millionths / 2) / rate.Millionths;
    return dollarCents < 0 ? -euroCents : euroCents;
}
