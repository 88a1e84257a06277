#include "BookRecords.h"

#include "CustomerCountry.h"
#include "PaymentMatching.h"

namespace {

// The order's country as an ISO code, empty where it reads as none (or the row is a credit).
std::string CountryCodeOfRow(const TBookRow& row)
{
    if (row.Id.empty())
        return "";
    const TCustomerCountry country =
        CustomerCountry(row.Order.Value("country"), VendorTaxSettingsOfProduct());
    return country.Code ? std::string(country.Code->Text()) : "";
}

} // namespace

std::vector<std::string> BookColumns(bool withPayment)
{
    std::vector<std::string> columns = {"id", "source"};
    columns.insert(columns.end(), OrderKeys.begin(), OrderKeys.end());
    columns.push_back("check");
    if (withPayment)
        columns.insert(columns.end(), {"payment-status", "paid-eur", "booking-date", "debtor", "remittance",
                                       "shipped", "unconfirmed-mail", "likely-duplicate-of", "acts",
                                       "written", "shipped-by", "country-code", "invoice", "credit-notes"});
    return columns;
}

std::vector<std::string> BookRowValues(const TBookRow& row, bool withPayment)
{
    std::vector<std::string> values = {row.Id, row.Source};
    values.insert(values.end(), row.Order.Values.begin(), row.Order.Values.end());
    values.push_back(row.Check ? row.Check->Text() : "");
    if (withPayment)
        values.insert(values.end(), {std::string(PaymentStatusText(row.PaymentStatus)), row.PaidEuro,
                                     row.BookingDate, row.Debtor, row.Remittance, row.Shipped,
                                     row.UnconfirmedMail, row.LikelyDuplicateOf, row.Acts, row.Written,
                                     row.ShippedBy, CountryCodeOfRow(row), row.Invoice, row.CreditNotes});
    return values;
}
