/*
 * Writes integers and floating-point numbers as text and reads integers back. FloatToStr lets
 * snprintf round once in scientific form, takes digits and exponent from that text and lays them
 * out itself. It uses the separator last given to SetDecimalSeparator, one variable shared by the
 * whole program.
 */
#include "Conversions.h"

#include "AsciiCharacters.h"
#include "Exceptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

char currentDecimalSeparator = '.';

constexpr int GeneralPrecision = 15;

std::string WithoutTrailingZeros(std::string digits)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

std::string IntToStr(long long value)
{
    return std::to_string(value);
}

int StrToInt(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const auto fail = [&text]() -> int {
        throw EConvertError("'" + text + "' is not a valid integer value");
    };
    if (pos == text.size())
        return fail();
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (!IsAsciiDigit(c))
            return fail();
        magnitude = magnitude * 10 + (c - '0');
        // One more than the largest int is let through, because -2147483648 needs that magnitude.
        // Checking after each digit also keeps the sum far from overflowing, however long the
        // text.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return fail();
    }
    const long long value = negative ? -magnitude : magnitude;
    // Stops 2147483648 without a minus sign, which the loop accepted.
    if (value > std::numeric_limits<int>::max())
        return fail();
    return static_cast<int>(value);
}

std::string FloatToStr(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // Rounding to 15 significant digits first decides both the digits and the exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", GeneralPrecision - 1, value);
    const std::string scientific = buffer;
    const std::size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    // Keeping digits alone drops the decimal point, whichever character the C locale uses for it.
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (IsAsciiDigit(scientific[i]))
            digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    digits = WithoutTrailingZeros(digits);

    std::string result = negative ? "-" : "";
    // The exponent is the one after rounding: 999999999999999.9 becomes 1.00000000000000e+15 and
    // is written as 1E15.
    const bool fixed = std::fabs(value) >= 0.00001L && exponent < GeneralPrecision;
    if (!fixed) {
        result += digits[0];
        if (digits.size() > 1)
            result += currentDecimalSeparator + digits.substr(1);
        return result + "E" + std::to_string(exponent);
    }
    if (exponent < 0) {
        result += "0";
        result += currentDecimalSeparator;
        // 0.00025 has digits "25" and exponent -4, so three zeros follow the separator.
        result += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return result;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    // 1200 has digits "12" and exponent 3, so two zeros fill up the four integer digits; 1234.5
    // goes on to the split below.
    if (digits.size() <= integerDigits)
        return result + digits + std::string(integerDigits - digits.size(), '0');
    return result + digits.substr(0, integerDigits) + currentDecimalSeparator + digits.substr(integerDigits);
}

char DecimalSeparator()
{
    return currentDecimalSeparator;
}

void SetDecimalSeparator(char separator)
{
    currentDecimalSeparator = separator;
}
