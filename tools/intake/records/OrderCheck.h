#pragma once

#include "OrderCodeReading.h"

#include <optional>
#include <string>
#include <string_view>

// What the vendor should look at before taking an order over, in the order the check lists
// them: the totals are not the product's price for the licences and the delivery; a reference
// whose check digits fail, or none in a code of format 2; the code was cut to fit its symbol;
// its reference was read before (in the same run, or in the book); the code is not of a known
// format, or names a delivery or payment the wizard never writes, whose price is then not
// guessed; the customer's data was erased on request, so that nothing is sent to the customer
// unless the vendor names the order.
enum class TCheckReason { TotalMismatch, BadReference, Truncated, Duplicate, UnknownFormat, Erased };

// "total-mismatch", "bad-reference", "truncated", "duplicate", "unknown-format", "erased".
std::string_view CheckReasonText(TCheckReason reason);

// The reasons found in one order code, none for an order the vendor may take over as it is.
class TOrderCheck {
public:
    void Add(TCheckReason reason) { Reasons |= Bit(reason); }
    bool Has(TCheckReason reason) const { return (Reasons & Bit(reason)) != 0; }
    bool Ok() const { return Reasons == 0; }

    // "ok", or the reasons' texts joined by ";" in their order.
    std::string Text() const;

    // The check as Text wrote it; a part that names no reason (a text this program never
    // wrote) reads as an unknown format, so that nothing it does not understand counts as ok.
    static TOrderCheck FromText(std::string_view text);

    bool operator==(const TOrderCheck&) const = default;

private:
    static unsigned Bit(TCheckReason reason) { return 1u << static_cast<unsigned>(reason); }

    unsigned Reasons = 0;
};

TOrderCheck OrderCheck(const TOrderRecord& order, bool duplicate);

// The order's price in euros by the product's price rule, for its licences and delivery,
// whatever totals the code claims; nothing when its licence count or its delivery is none
// the wizard writes.
std::optional<long long> OrderPriceEuroCents(const TOrderRecord& order);

// Whether the customer pays inside the letter (cash or cheque) rather than by transfer.
bool IsPaidInsideLetter(const TOrderRecord& order);
