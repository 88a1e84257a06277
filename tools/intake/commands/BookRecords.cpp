#include "BookRecords.h"

#include "CustomerCountry.h"
#include "JoinedText.h"
#include "PaymentMatching.h"

namespace {

// The order's country as an ISO code, empty where it reads as none (or the row is a booking's).
std::string CountryCodeOfRow(const TBookRow& row)
{
    if (!row.Check)
        return "";
    const TCustomerCountry country =
        CustomerCountry(row.Order.Value("country"), VendorTaxSettingsOfProduct());
    return country.Code ? std::string(country.Code->Text()) : "";
}

std::string Numbers(const std::vector<long long>& ids)
{
    std::vector<std::string> texts;
    for (const long long id : ids)
        texts.push_back(std::to_string(id));
    return Joined(texts, ";");
}

} // namespace

std::vector<std::string> BookColumns(bool withPayment)
{
    std::vector<std::string> columns = {"id", "source"};
    columns.insert(columns.end(), OrderKeys.begin(), OrderKeys.end());
    columns.push_back("check");
    if (withPayment)
        columns.insert(columns.end(),
                       {"payment-status", "paid-eur", "booking-date", "debtor", "remittance", "shipped",
                        "unconfirmed-mail", "likely-duplicate-of", "acts", "written", "shipped-by",
                        "country-code", "invoice", "credit-notes", "vat-id", "currency"});
    return columns;
}

std::vector<std::string> BookRowValues(const TBookRow& row, bool withPayment)
{
    std::vector<std::string> values = {row.Id, row.Source};
    values.insert(values.end(), row.Order.Values.begin(), row.Order.Values.end());
    values.push_back(row.Check ? row.Check->Text() : "");
    if (withPayment)
        values.insert(values.end(),
                      {std::string(PaymentStatusText(row.PaymentStatus)), row.PaidEuro, row.BookingDate,
                       row.Debtor, row.Remittance, row.Shipped, row.UnconfirmedMail,
                       Numbers(row.LikelyDuplicateOf), row.Acts, row.Written, row.ShippedBy,
                       CountryCodeOfRow(row), row.Invoice, row.CreditNotes, row.InvoiceDetails.VatId,
                       row.Check ? std::string(CurrencyCode(row.InvoiceDetails.Currency)) : ""});
    return values;
}
