#include "CountryCode.h"

std::optional<TCountryCode> TCountryCode::FromText(std::string_view text)
{
    const auto capital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    if (text.size() != 2 || !capital(text[0]) || !capital(text[1]))
        return std::nullopt;
    return TCountryCode({text[0], text[1]});
}
