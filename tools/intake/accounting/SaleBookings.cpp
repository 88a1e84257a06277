#include "SaleBookings.h"

namespace {

struct TRevenue {
    std::string_view Account;
    std::string_view Key;
    // What field 40 names: the buyer's VAT ID, the country of a one-stop-shop sale, nothing.
    enum class TEu { None, VatId, Country } Eu = TEu::None;
};

// The revenue account of a VAT category. A standard-rated sale to a consumer in another EU
// country is taxed there when the vendor uses the one-stop shop (docs/invoices.md, "VAT").
TRevenue RevenueOf(const std::string& category, const std::string& buyerCountry,
                   const TVendorTaxSettings& vendor, const TDatevSettings& settings)
{
    if (category == "E")
        return {settings.SmallBusiness, "datev_account_small_business"};
    if (category == "AE")
        return {settings.ReverseCharge, "datev_account_reverse_charge", TRevenue::TEu::VatId};
    if (category == "K")
        return {settings.IntraCommunity, "datev_account_intra_community", TRevenue::TEu::VatId};
    if (category == "G")
        return {settings.Export, "datev_account_export"};
    if (category == "O")
        return {settings.NotSubject, "datev_account_not_subject"};
    if (vendor.UsesOneStopShop && buyerCountry != vendor.Country.Text())
        return {settings.OneStopShop, "datev_account_one_stop_shop", TRevenue::TEu::Country};
    return {settings.Domestic, "datev_account_domestic"};
}

// The EU's VAT IDs and the format name Greece "EL", not by its ISO code.
std::string EuCountry(const std::string& code)
{
    return code == "GR" ? "EL" : code;
}

} // namespace

std::vector<TAccountBooking> SaleBookings(const std::string& number, const std::string& issued,
                                          const TIssuedInvoiceFigures& figures,
                                          const TVendorTaxSettings& vendor, const TDatevSettings& settings,
                                          std::set<std::string>& missingKeys)
{
    const std::string receivables =
        NeededAccount(settings.Receivables, "datev_account_receivables", missingKeys);
    std::vector<TAccountBooking> bookings;
    for (const TIssuedRateFigures& rate : figures.Rates) {
        const TRevenue revenue = RevenueOf(rate.Category, figures.BuyerCountry, vendor, settings);
        TAccountBooking booking{
            .Cents = rate.NetCents + rate.VatCents,
            .Side = figures.TypeCode == 381 ? TBookingSide::Credit : TBookingSide::Debit,
            .Account = receivables,
            .ContraAccount = NeededAccount(revenue.Account, revenue.Key, missingKeys),
            .Date = issued,
            .Document = number,
            .Text = figures.BuyerName,
        };
        if (revenue.Eu == TRevenue::TEu::VatId)
            booking.EuCountryOrVatId = figures.BuyerVatId;
        else if (revenue.Eu == TRevenue::TEu::Country) {
            booking.EuCountryOrVatId = EuCountry(figures.BuyerCountry);
            booking.EuRate = rate.Rate;
        }
        bookings.push_back(booking);
    }
    return bookings;
}

TAccountBooking PaymentBooking(TPaymentWay way, long long cents, const std::string& day,
                               const std::string& invoice, const std::string& payer,
                               const TDatevSettings& settings, std::set<std::string>& missingKeys)
{
    return {
        .Cents = cents,
        .Side = TBookingSide::Debit,
        .Account = way == TPaymentWay::Bank ? NeededAccount(settings.Bank, "datev_account_bank", missingKeys)
                                            : NeededAccount(settings.Cash, "datev_account_cash", missingKeys),
        .ContraAccount = NeededAccount(settings.Receivables, "datev_account_receivables", missingKeys),
        .Date = day,
        .Document = invoice,
        .Text = payer,
    };
}
