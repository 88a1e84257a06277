#pragma once

#include <optional>
#include <string>
#include <vector>

// The figures of an invoice or credit note read back from the EN 16931 XML it was issued with,
// so that the accountant's report shows what the customer was given and nothing computed anew.

struct TIssuedRateFigures {
    // As the invoice writes it: "19", "20"; "0" for a category without a rate (an export).
    std::string Rate;
    // The VAT category's code (UNTDID 5305): "S", "E", "AE", "K", "G", "O".
    std::string Category;
    long long NetCents = 0;
    long long VatCents = 0;
};

struct TIssuedInvoiceFigures {
    // 380 for an invoice, 381 for a credit note.
    int TypeCode = 0;
    std::string BuyerName;
    // ISO 3166-1 alpha-2, as the buyer's address names it.
    std::string BuyerCountry;
    // The buyer's VAT identification number, where the invoice names one.
    std::string BuyerVatId;
    std::string Currency;
    // The VAT in euros of an invoice in another currency (BT-111); nothing for one in euros.
    std::optional<long long> VatInEuroCents;
    std::vector<TIssuedRateFigures> Rates;
    long long GrossCents = 0;
};

// Nothing when the text is no such invoice (not XML, an amount that is none, no total).
std::optional<TIssuedInvoiceFigures> ReadIssuedInvoiceFigures(const std::string& xml);

// The figures of each rate in euros, as the one-stop shop's return and the tax office count
// them: an invoice in another currency that states its VAT in euros shares that VAT out as its
// own VAT is shared, and its nets at the same rate of exchange. Nothing for an invoice in
// another currency without VAT, whose euro amounts it does not give.
std::optional<std::vector<TIssuedRateFigures>> RateFiguresInEuros(const TIssuedInvoiceFigures& figures);
