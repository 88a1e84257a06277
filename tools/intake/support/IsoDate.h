#pragma once

#include <string>
#include <string_view>

// Dates as the book writes them: "2024-05-21".

// Whether the text is such a date: four digits, a month 01 to 12, a day 01 to 31.
bool IsIsoDate(std::string_view text);

// The last day of the year so many years after the date's: "2032-12-31" for "2024-05-21" and 8.
std::string EndOfYearAfter(std::string_view date, int years);
