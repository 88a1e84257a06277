#pragma once

#include <optional>
#include <string_view>

// How many US dollars one euro is worth, as the vendor looks it up for the month (the tax
// office's monthly table: "1 EUR = 1.0842 USD"), for the VAT of an invoice in dollars stated
// in euros as German and Austrian law want it.
struct TUsdPerEur {
    // Millionths of a dollar: 1.0842 is 1084200.
    long long Millionths = 0;
};

// "1.0842": digits, a point and up to six decimals, above 0 and below 1000; nothing otherwise.
std::optional<TUsdPerEur> ReadUsdPerEur(std::string_view text);

// Cents of dollars in euro cents at the rate, rounded to the cent (halves away from zero).
long long EuroCentsOf(long long dollarCents, TUsdPerEur rate);
