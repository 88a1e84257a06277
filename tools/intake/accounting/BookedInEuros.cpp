#include "BookedInEuros.h"

std::optional<TIssuedInvoiceFigures> BookedInEuros(const TIssuedInvoiceFigures& figures,
                                                   const std::optional<TUsdPerEur>& usdPerEur)
{
    if (figures.Currency == "EUR")
        return figures;
    std::optional<std::vector<TIssuedRateFigures>> rates = RateFiguresInEuros(figures);
    if (!rates && usdPerEur && figures.Currency == "USD") {
        rates = figures.Rates;
        for (TIssuedRateFigures& rate : *rates) {
            rate.NetCents = EuroCentsOf(rate.NetCents, *usdPerEur);
            rate.VatCents = EuroCentsOf(rate.VatCents, *usdPerEur);
        }
    }
    if (!rates)
        return std::nullopt;
    TIssuedInvoiceFigures inEuros = figures;
    inEuros.Currency = "EUR";
    inEuros.VatInEuroCents.reset();
    inEuros.Rates = std::move(*rates);
    inEuros.GrossCents = 0;
    for (const TIssuedRateFigures& rate : inEuros.Rates)
        inEuros.GrossCents += rate.NetCents + rate.VatCents;
    return inEuros;
}
