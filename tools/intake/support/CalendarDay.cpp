/*
 * Turns day text into a day count through std::chrono's calendar, and builds a year's last day
 * from the leading year digits alone.
 */
#include "CalendarDay.h"

#include <algorithm>
#include <charconv>
#include <chrono>

std::optional<long long> DayNumber(std::string_view isoDay)
{
    if (isoDay.size() != 10 || isoDay[4] != '-' || isoDay[7] != '-')
        return std::nullopt;
    const auto field = [&](std::size_t start, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* begin = isoDay.data() + start;
        const auto [end, error] = std::from_chars(begin, begin + length, value);
        // from_chars stops at the first non-digit without an error, so "1x" fails only the end
        // check; it accepts a minus, so "-5" needs the sign check.
        if (error != std::errc() || end != begin + length || *begin == '+' || *begin == '-')
            return std::nullopt;
        return value;
    };
    const std::optional<int> year = field(0, 4), month = field(5, 2), day = field(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(*day)};
    // Three good numbers may still name no day: "2023-02-29" stops here.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string EndOfYearAfter(std::string_view isoDay, int years)
{
    int year = 0;
    // The min keeps the read inside a text shorter than four characters.
    std::from_chars(isoDay.data(), isoDay.data() + std::min<std::size_t>(4, isoDay.size()), year);
    return std::to_string(year + years) + "-12-31";
}
