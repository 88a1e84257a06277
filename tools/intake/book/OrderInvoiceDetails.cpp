#include "OrderInvoiceDetails.h"

#include "CustomerCountry.h"
#include "OrderCheck.h"
#include "VatIdentification.h"

namespace {

constexpr std::string_view VatIdKey = InvoiceDetailKeys[0];
constexpr std::string_view CurrencyKey = InvoiceDetailKeys[1];

std::optional<PriceCurrency> CurrencyNamed(std::string_view code)
{
    for (const PriceCurrency currency : {PriceCurrency::Euro, PriceCurrency::Dollar})
        if (CurrencyCode(currency) == code)
            return currency;
    return std::nullopt;
}

TInvoiceDetailValue VatIdValue(const TOrderRecord& order, const std::string& value)
{
    const std::string compact = CompactVatId(value);
    if (compact.empty())
        return {"", ""};
    if (const TVatIdReading reading = ReadVatId(compact); !reading.Problem.empty())
        return {"", reading.Problem};
    const TCustomerCountry country = CustomerCountry(order.Value("country"), VendorTaxSettingsOfProduct());
    if (country.Code)
        if (std::string problem = VatIdCountryProblem(compact, *country.Code); !problem.empty())
            return {"", problem + ": correct the country first, or the VAT ID"};
    return {compact, ""};
}

TInvoiceDetailValue CurrencyValue(const TOrderRecord& order, const std::string& value)
{
    const std::optional<PriceCurrency> currency = CurrencyNamed(value);
    if (!currency)
        return {"", "\"" + value + "\" is no currency of the prices: EUR or USD"};
    // The bank's credits that pay orders are in euros.
    if (*currency != PriceCurrency::Euro && !IsPaidInsideLetter(order))
        return {"",
                "an order paid by transfer is paid in euros; only cash or a cheque in the letter comes in " +
                    value};
    return {std::string(CurrencyCode(*currency)), ""};
}

} // namespace

bool IsInvoiceDetailKey(std::string_view key)
{
    return key == VatIdKey || key == CurrencyKey;
}

std::string_view CurrencyCode(PriceCurrency currency)
{
    return currency == PriceCurrency::Dollar ? "USD" : "EUR";
}

TInvoiceDetailValue InvoiceDetailValue(const TOrderRecord& order, const std::string& invoice,
                                       std::string_view key, const std::string& value)
{
    // The invoice is never made anew, so what it shows stays.
    if (!invoice.empty())
        return {"", "it has its invoice " + invoice + " already, which stays as it was issued"};
    return key == VatIdKey ? VatIdValue(order, value) : CurrencyValue(order, value);
}

TOrderInvoiceDetails InvoiceDetailsOf(const std::vector<TAct>& acts)
{
    TOrderInvoiceDetails details;
    for (const TAct& act : acts) {
        if (act.Kind != TActKind::Corrected)
            continue;
        if (act.Field == VatIdKey)
            details.VatId = act.Value;
        else if (act.Field == CurrencyKey)
            details.Currency = CurrencyNamed(act.Value).value_or(PriceCurrency::Euro);
    }
    return details;
}
