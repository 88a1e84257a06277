#include "IsoDate.h"

#include <algorithm>

namespace {

bool AreDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits)
{
    int number = 0;
    for (const char digit : digits)
        number = number * 10 + (digit - '0');
    return number;
}

} // namespace

bool IsIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AreDigits(text.substr(0, 4)) ||
        !AreDigits(text.substr(5, 2)) || !AreDigits(text.substr(8, 2)))
        return false;
    const int month = Number(text.substr(5, 2));
    const int day = Number(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string EndOfYearAfter(std::string_view date, int years)
{
    return std::to_string(Number(date.substr(0, 4)) + years) + "-12-31";
}
