#pragma once

#include "OrderCodeReading.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Letters of one order sent twice under two references (Finish pressed twice, both letters
// posted): the same customer (first and last name, and the e-mail address or the address),
// the same order (product, licences, both totals, delivery) and letter dates at most
// LikelyDuplicateDays apart. Names, e-mail and address are compared ignoring case and runs of
// blanks; a letter without a readable date is no one's twin.
constexpr int LikelyDuplicateDays = 3;

// The values of an order that tell whether it is another's likely duplicate.
constexpr std::array<std::string_view, 13> LikelyDuplicateKeys = {
    "first-name", "last-name", "product", "licences", "total-eur", "total-usd", "delivery",
    "reference",  "email",     "address", "zip",      "city",      "date"};

class TLikelyDuplicates {
public:
    // Adds an order as it now reads (corrected), in the book's order; one the vendor cancelled
    // is not added, so that its twin is flagged no longer. Only its LikelyDuplicateKeys are read.
    void Add(long long id, const TOrderRecord& order);

    // The orders added that are likely the same as this one, in the book's order.
    std::vector<long long> TwinsOf(long long id) const;

private:
    struct TLetter {
        long long Id = 0;
        std::string Reference;
        std::string Email;
        std::string Address;
        long long Day = 0;
    };

    // By the customer's names and what was ordered.
    std::map<std::string, std::vector<TLetter>> Letters;
    std::map<long long, std::vector<long long>> Twins;
};
