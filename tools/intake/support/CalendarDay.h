#pragma once

#include <optional>
#include <string>
#include <string_view>

// Days as the book and the order codes write them, "2024-05-21", counted so that two can be
// told apart by days.

// The day's number (days since 1970-01-01); nothing for text that is not a real day so written.
std::optional<long long> DayNumber(std::string_view isoDay);

// The last day of the year so many years after the day's: "2032-12-31" for "2024-05-21" and 8.
std::string EndOfYearAfter(std::string_view isoDay, int years);
