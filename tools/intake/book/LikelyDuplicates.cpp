#include "LikelyDuplicates.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::string Comparable(const std::string& text)
{
    return QString::fromStdString(text).simplified().toCaseFolded().toStdString();
}

// The letter's date ("2024-05-17") as a day number.
std::optional<long long> Day(const std::string& date)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char end = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) != 3)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month),
                                          std::chrono::day(day)};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

} // namespace

void TLikelyDuplicates::Add(long long id, const TOrderRecord& order)
{
    const std::optional<long long> day = Day(order.Value("date"));
    if (!day)
        return;
    std::string group;
    for (const char* key :
         {"first-name", "last-name", "product", "licences", "total-eur", "total-usd", "delivery"})
        group += Comparable(order.Value(key)) + '\n';
    TLetter letter{id, order.Value("reference"), Comparable(order.Value("email")), "", *day};
    if (!Comparable(order.Value("address")).empty() &&
        !(Comparable(order.Value("zip")) + Comparable(order.Value("city"))).empty())
        letter.Address = Comparable(order.Value("address")) + '\n' + Comparable(order.Value("zip")) + '\n' +
                         Comparable(order.Value("city"));
    std::vector<TLetter>& others = Letters[group];
    for (const TLetter& other : others) {
        const bool twoReferences = letter.Reference != other.Reference || letter.Reference.empty();
        const bool sameCustomer = (!letter.Email.empty() && letter.Email == other.Email) ||
                                  (!letter.Address.empty() && letter.Address == other.Address);
        if (twoReferences && sameCustomer && std::llabs(letter.Day - other.Day) <= LikelyDuplicateDays) {
            Twins[id].push_back(other.Id);
            Twins[other.Id].push_back(id);
        }
    }
    others.push_back(std::move(letter));
}

std::vector<long long> TLikelyDuplicates::TwinsOf(long long id) const
{
    const auto twins = Twins.find(id);
    return twins == Twins.end() ? std::vector<long long>() : twins->second;
}
