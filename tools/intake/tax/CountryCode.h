#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

// A country as its ISO 3166-1 alpha-2 code: two capital letters.
class TCountryCode {
public:
    // The code written as two letters of A to Z, or nothing.
    static std::optional<TCountryCode> FromText(std::string_view text);

    std::string_view Text() const { return {Letters.data(), Letters.size()}; }
    auto operator<=>(const TCountryCode&) const = default;

private:
    explicit TCountryCode(std::array<char, 2> letters) : Letters(letters) {}
    std::array<char, 2> Letters;
};
