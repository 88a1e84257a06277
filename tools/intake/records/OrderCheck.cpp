/*
 * Holds an order against the product's price and the values known for its fields, and gathers what
 * does not fit as a set of reasons. The price rests on the licences, the delivery and the payment
 * together, so an unknown value in one of them leaves the order without a price. A set of reasons
 * turns into one line of text and back, with AllReasons giving both the order of writing and the
 * names that are recognised.
 */
#include "OrderCheck.h"

#include "Cents.h"
#include "JoinedText.h"
#include "CreditorReference.h"
#include "ProductPrice.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace {

// A customer orders between one and a few hundred licences; anything else is no count the
// wizard writes.
constexpr int MostLicences = 100000;

// In the order a check lists them.
constexpr TCheckReason AllReasons[] = {TCheckReason::TotalMismatch, TCheckReason::BadReference,
                                       TCheckReason::Truncated,     TCheckReason::Duplicate,
                                       TCheckReason::UnknownFormat, TCheckReason::Erased};

// The whole text has to be a number from 1 to MostLicences: "12" gives 12, while "", "0", " 12"
// and "12a" give nothing.
std::optional<int> Licences(const std::string& text)
{
    int licences = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), licences);
    // from_chars reads "12a" as 12 without an error and stops at the letter, so the end is
    // compared as well.
    if (error != std::errc() || end != text.data() + text.size() || licences < 1 || licences > MostLicences)
        return std::nullopt;
    return licences;
}

// The ways the wizard writes a licence reaches the customer; only a CD costs more.
bool IsKnownDelivery(const std::string& delivery)
{
    return delivery == "email" || delivery == "postal" || delivery == "cd";
}

// The ways the wizard writes that a letter's order is paid.
bool IsKnownPayment(const std::string& payment)
{
    return payment == "wire-transfer" || payment == "cash" || payment == "check";
}

// Nothing when the licences, the delivery or the payment is not known. The payment does not change
// the price, it only has to be a known one.
std::optional<long long> PriceCents(const TOrderRecord& order, PriceCurrency currency)
{
    const std::optional<int> licences = Licences(order.Value("licences"));
    const std::string& delivery = order.Value("delivery");
    if (!licences || !IsKnownDelivery(delivery) || !IsKnownPayment(order.Value("payment")))
        return std::nullopt;
    return ProductPriceCents(*licences, currency, delivery == "cd");
}

bool TotalsMatchPrice(const TOrderRecord& order)
{
    const std::optional<long long> euro = PriceCents(order, PriceCurrency::Euro);
    // The price must be there before the totals are compared, because two empty optionals are
    // equal and an order without a price would otherwise pass with an empty total. Both currencies
    // have to match.
    return euro && ParseCents(order.Value("total-eur")) == euro &&
           ParseCents(order.Value("total-usd")) == PriceCents(order, PriceCurrency::Dollar);
}

// A missing reference counts as bad only from format 2 on; one that is there has to be valid in
// every format.
bool HasBadReference(const TOrderRecord& order)
{
    const std::string& reference = order.Value("reference");
    return reference.empty() ? order.Format >= 2 : !IsValidCreditorReference(reference);
}

} // namespace

std::optional<long long> OrderPriceEuroCents(const TOrderRecord& order)
{
    return PriceCents(order, PriceCurrency::Euro);
}

bool IsPaidInsideLetter(const TOrderRecord& order)
{
    const std::string& payment = order.Value("payment");
    return payment == "cash" || payment == "check";
}

std::string_view CheckReasonText(TCheckReason reason)
{
    switch (reason) {
    case TCheckReason::TotalMismatch:
        return "total-mismatch";
    case TCheckReason::BadReference:
        return "bad-reference";
    case TCheckReason::Truncated:
        return "truncated";
    case TCheckReason::Duplicate:
        return "duplicate";
    case TCheckReason::UnknownFormat:
        return "unknown-format";
    case TCheckReason::Erased:
        return "erased";
    }
    // Reached only by a value outside the enumeration.
    return "unknown-format";
}

// The reasons come in the order of AllReasons, not in that of adding: a duplicate with a wrong
// total reads "total-mismatch;duplicate".
std::string TOrderCheck::Text() const
{
    std::vector<std::string> reasons;
    for (const TCheckReason reason : AllReasons)
        if (Has(reason))
            reasons.emplace_back(CheckReasonText(reason));
    return reasons.empty() ? "ok" : Joined(reasons, ";");
}

// Reads what Text writes. A part that is no known reason becomes UnknownFormat instead of being
// dropped, so damaged text does not pass as "ok".
TOrderCheck TOrderCheck::FromText(std::string_view text)
{
    TOrderCheck check;
    if (text == "ok")
        return check;
    // A start equal to the size still gives a last, empty part: "" and the end of "truncated;"
    // both add UnknownFormat.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        const auto reason = std::find_if(std::begin(AllReasons), std::end(AllReasons),
                                         [&](TCheckReason known) { return CheckReasonText(known) == part; });
        check.Add(reason == std::end(AllReasons) ? TCheckReason::UnknownFormat : *reason);
        start = end + 1;
    }
    return check;
}

// The checks do not stop at the first reason, so one cause can show twice: an unknown delivery
// leaves no price and gives both TotalMismatch and UnknownFormat. Whether the order is a duplicate
// is for the caller to find out, and Erased is not set here.
TOrderCheck OrderCheck(const TOrderRecord& order, bool duplicate)
{
    TOrderCheck check;
    if (!TotalsMatchPrice(order))
        check.Add(TCheckReason::TotalMismatch);
    if (HasBadReference(order))
        check.Add(TCheckReason::BadReference);
    if (order.Truncated)
        check.Add(TCheckReason::Truncated);
    if (duplicate)
        check.Add(TCheckReason::Duplicate);
    if (order.UnknownFormat || !IsKnownDelivery(order.Value("delivery")) ||
        !IsKnownPayment(order.Value("payment")))
        check.Add(TCheckReason::UnknownFormat);
    return check;
}
