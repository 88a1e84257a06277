#pragma once

#include "BookingBatch.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

// What the vendor file says about the vendor's bookkeeping with the tax adviser
// (docs/vendor-file.md, "The booking batch"). Each value is as the build checked it, or empty
// where the vendor file has no such line: nothing is assumed that the adviser never confirmed.
struct TDatevSettings {
    std::string_view AdviserNumber = {};
    std::string_view ClientNumber = {};
    // "01-01": the month and day each financial year starts on.
    std::string_view FiscalYearStart = {};
    std::string_view AccountLength = {};
    // "SKR03" or "SKR04".
    std::string_view Chart = {};
    // The receivables, or the one debtor all customers are booked on.
    std::string_view Receivables = {};
    std::string_view Bank = {};
    std::string_view Cash = {};
    // The revenue accounts, one per kind of sale; the domestic one an automatic account that
    // takes the VAT out of the gross.
    std::string_view Domestic = {};
    std::string_view SmallBusiness = {};
    std::string_view ReverseCharge = {};
    std::string_view NotSubject = {};
    std::string_view Export = {};
    std::string_view IntraCommunity = {};
    std::string_view OneStopShop = {};
};

// The settings this build's vendor file gives.
TDatevSettings DatevSettingsOfProduct();

// The account a booking needs; an empty one adds the vendor file's key to the missing keys.
std::string NeededAccount(std::string_view account, std::string_view key, std::set<std::string>& missingKeys);

// The batch's header for the month's days ("2026-12-01", "2026-12-31") made at the moment
// given; nothing when a key it needs is missing, which is then added to the missing keys.
std::optional<TBookingBatchHeader> BatchHeader(const TDatevSettings& settings, const std::string& first,
                                               const std::string& last, const std::string& created,
                                               std::set<std::string>& missingKeys);
