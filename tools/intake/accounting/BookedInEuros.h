#pragma once

#include "ExchangeRate.h"
#include "IssuedInvoiceFigures.h"

#include <optional>

// An issued invoice's figures as the books take them, in euros: an invoice in euros as it is;
// one in dollars at the euros of the VAT it states (its nets at the same rate of exchange), or,
// where it charges no VAT and so states no euros, at the month's rate the vendor gives.
// Nothing when neither tells its euros.
std::optional<TIssuedInvoiceFigures> BookedInEuros(const TIssuedInvoiceFigures& figures,
                                                   const std::optional<TUsdPerEur>& usdPerEur);
