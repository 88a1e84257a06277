/*
 * Reads a float without regard to the locale. The text is split at the exponent mark and then at
 * the separator, each part is checked to be digits, and the parts are joined into one plain
 * decimal text for from_chars. The sign is kept apart and applied last. For example, "-1,25e2"
 * becomes "1.250e2", is read as 125 and returned as -125.
 */
#include "ParseFloatText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

struct SignedDigits {
    bool Negative = false;
    std::string Digits;
};

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An optional sign and at least one decimal digit.
std::optional<SignedDigits> ReadSignedInteger(const std::string& text)
{
    SignedDigits result;
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        result.Negative = text[0] == '-';
        start = 1;
    }
    result.Digits = text.substr(start);
    if (result.Digits.empty() || !AllDigits(result.Digits))
        return std::nullopt;
    return result;
}

// Exponents this large put every non-zero mantissa outside the float range anyway.
constexpr long ExponentLimit = 100000;

std::optional<long> ReadExponent(const std::string& text)
{
    const auto integer = ReadSignedInteger(text);
    if (!integer)
        return std::nullopt;
    long magnitude = 0;
    // Capping at every step keeps a long row of digits from overflowing, and the sign is applied
    // after it.
    for (const char digit : integer->Digits)
        magnitude = std::min(ExponentLimit, magnitude * 10 + (digit - '0'));
    return integer->Negative ? -magnitude : magnitude;
}

float ParseOrZero(const std::string& Text, int MaxFractionDigits)
{
    std::string mantissa = Text;
    long exponent = 0;
    const std::size_t exponentMark = Text.find_first_of("Ee");
    if (exponentMark != std::string::npos) {
        mantissa = Text.substr(0, exponentMark);
        const auto readExponent = ReadExponent(Text.substr(exponentMark + 1));
        if (!readExponent)
            return 0;
        exponent = *readExponent;
    }

    const std::size_t point = mantissa.find('.');
    const std::size_t comma = mantissa.find(',');
    std::size_t separator = std::string::npos;
    // With both present, the later one separates. The earlier one then stays in the integer part
    // and fails the digit check, so "1,234.5" gives 0.
    if (point != std::string::npos && comma != std::string::npos)
        separator = std::max(point, comma);
    else
        separator = point != std::string::npos ? point : comma;

    // Without a separator this takes the whole mantissa. A digit is needed in front of the
    // separator, so ".5" gives 0.
    const auto integerPart = ReadSignedInteger(mantissa.substr(0, separator));
    if (!integerPart)
        return 0;
    std::string fraction;
    if (separator != std::string::npos) {
        // Characters beyond the limit are dropped unchecked: with a limit of 1, "1.5x" reads as
        // 1.5. A negative limit counts as 0, as it would otherwise turn into a huge length.
        fraction = mantissa.substr(separator + 1, static_cast<std::size_t>(std::max(0, MaxFractionDigits)));
        if (!AllDigits(fraction))
            return 0;
    }

    // A canonical decimal text that from_chars rounds to the nearest float.
    const std::string canonical = integerPart->Digits + "." + fraction + "0e" + std::to_string(exponent);
    float magnitude = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitude);
    // A value outside the float range is reported as an error here and so gives 0.
    if (error != std::errc() || end != canonical.data() + canonical.size())
        return 0;
    return integerPart->Negative ? -magnitude : magnitude;
}

} // namespace

float ParseFloatText(const std::string& Text, int MaxFractionDigits)
{
    try {
        return ParseOrZero(Text, MaxFractionDigits);
    } catch (...) {
        return 0;
    }
}
