#include "OrderCheck.h"

#include "Cents.h"
#include "CreditorReference.h"
#include "ProductPrice.h"

#include <charconv>
#include <optional>

namespace {

// A customer orders between one and a few hundred licences; anything else is no count the
// wizard writes.
constexpr int MostLicences = 100000;

std::optional<int> Licences(const std::string& text)
{
    int licences = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), licences);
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
    return euro && ParseCents(order.Value("total-eur")) == euro &&
           ParseCents(order.Value("total-usd")) == PriceCents(order, PriceCurrency::Dollar);
}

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

std::string OrderCheck(const TOrderRecord& order, bool duplicate)
{
    std::string reasons;
    const auto add = [&reasons](const char* reason) {
        reasons += (reasons.empty() ? "" : ";") + std::string(reason);
    };
    if (!TotalsMatchPrice(order))
        add("total-mismatch");
    if (HasBadReference(order))
        add("bad-reference");
    if (order.Truncated)
        add("truncated");
    if (duplicate)
        add("duplicate");
    if (order.UnknownFormat || !IsKnownDelivery(order.Value("delivery")) ||
        !IsKnownPayment(order.Value("payment")))
        add("unknown-format");
    return reasons.empty() ? "ok" : reasons;
}
