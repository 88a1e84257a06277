/*
 * Tests an order record for four independent faults and gathers every reason that applies instead
 * of stopping at the first. The price is worked out again from the licences and the delivery and
 * compared with the order's totals in both currencies.
 */
#include "OrderCheck.h"

#include "Cents.h"
#include "ProductPrice.h"

#include <charconv>
#include <optional>

namespace {

// A customer orders between one and a few hundred licences; anything else is no count the
// wizard writes.
constexpr int MostLicences = 100000;

// The whole text must be the number: "5x", " 5" and an empty text give nothing, as do 0 and
// 100001.
std::optional<int> Licences(const std::string& text)
{
    int licences = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), licences);
    if (error != std::errc() || end != text.data() + text.size() || licences < 1 || licences > MostLicences)
        return std::nullopt;
    return licences;
}

bool TotalsMatchPrice(const TOrderRecord& order)
{
    const std::optional<int> licences = Licences(order.Value("licences"));
    // Without a count there is no price to compare with, so the order is reported as a mismatch.
    if (!licences)
        return false;
    const bool withCd = order.Value("delivery") == "cd";
    return ParseCents(order.Value("total-eur")) ==
               ProductPriceCents(*licences, PriceCurrency::Euro, withCd) &&
           ParseCents(order.Value("total-usd")) ==
               ProductPriceCents(*licences, PriceCurrency::Dollar, withCd);
}

} // namespace

std::string OrderCheck(const TOrderRecord& order, bool duplicate)
{
    std::string reasons;
    const auto add = [&reasons](const char* reason) {
        reasons += (reasons.empty() ? "" : ";") + std::string(reason);
    };
    if (!TotalsMatchPrice(order))
        add("total-mismatch");
    if (order.Truncated)
        add("truncated");
    if (duplicate)
        add("duplicate");
    if (order.UnknownFormat)
        add("unknown-format");
    return reasons.empty() ? "ok" : reasons;
}
