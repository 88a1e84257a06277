#include "OrderInvoice.h"

#include "CustomerCountry.h"
#include "InvoiceAmounts.h"
#include "InvoiceCheck.h"
#include "MailEncoding.h"
#include "OrderInvoiceLines.h"
#include "OrderMail.h"
#include "ProductSettings.h"
#include "Text1252.h"
#include "VatIdentification.h"
#include "VatTreatment.h"

#include <algorithm>
#include <charconv>

namespace {

std::string Utf8(std::string_view text1252)
{
    return ToQString(std::string(text1252)).toStdString();
}

TInvoiceSeller Seller()
{
    // The vendor file writes the postal code and the town on one line.
    const std::string place = Utf8(ProductSettings::PostalCodeAndTown);
    const std::size_t blank = std::min(place.find(' '), place.size());
    return {Utf8(ProductSettings::CompanyName),
            {Utf8(ProductSettings::Street), place.substr(0, blank),
             place.substr(std::min(blank + 1, place.size())),
             std::string(ProductSettings::VendorCountryCode)},
            std::string(ProductSettings::TaxNumber),
            std::string(ProductSettings::VatId),
            Utf8(ProductSettings::RegisterNumber),
            Utf8(ProductSettings::SalesEmail)};
}

TVatCategory InvoiceCategory(EVatCategory category)
{
    switch (category) {
    case EVatCategory::StandardRated:
        return TVatCategory::Standard;
    case EVatCategory::Exempt:
        return TVatCategory::Exempt;
    case EVatCategory::ReverseCharge:
        return TVatCategory::ReverseCharge;
    case EVatCategory::ExportOutsideEu:
        return TVatCategory::Export;
    case EVatCategory::NotSubjectToVat:
        return TVatCategory::NotSubject;
    case EVatCategory::IntraCommunitySupply:
        return TVatCategory::IntraCommunity;
    }
    return TVatCategory::Standard;
}

TPaymentMeans PaymentMeansOf(const TOrderRecord& order)
{
    const std::string& payment = order.Value("payment");
    return payment == "cash"    ? TPaymentMeans::Cash
           : payment == "check" ? TPaymentMeans::Cheque
                                : TPaymentMeans::SepaTransfer;
}

int LicencesOf(const TOrderRecord& order)
{
    const std::string& text = order.Value("licences");
    int licences = 0;
    std::from_chars(text.data(), text.data() + text.size(), licences);
    return licences;
}

} // namespace

long long ShareInOrderCurrency(long long euroCents, const TOrderRecord& order, PriceCurrency currency)
{
    const bool withCd = order.Value("delivery") == "cd";
    const long long euroPrice = ProductPriceCents(LicencesOf(order), PriceCurrency::Euro, withCd);
    const long long price = ProductPriceCents(LicencesOf(order), currency, withCd);
    const long long share = std::clamp(euroCents, 0LL, euroPrice);
    if (currency == PriceCurrency::Euro || euroPrice == 0)
        return share;
    return (share * price + euroPrice / 2) / euroPrice;
}

TOrderInvoice OrderInvoice(const TOrderRecord& order, const TInvoiceFacts& facts)
{
    const TVendorTaxSettings vendor = VendorTaxSettingsOfProduct();
    const TCustomerCountry country = CustomerCountry(order.Value("country"), vendor);
    if (!country.Code)
        return {{},
                "its country \"" + OneLine(order.Value("country")) +
                    "\" reads as no country's code; correct the order's country"};
    const std::string& vatId = facts.Details.VatId;
    if (const std::string problem = vatId.empty() ? "" : VatIdCountryProblem(vatId, *country.Code);
        !problem.empty())
        return {{}, problem + "; correct the order's country or its vat-id"};
    const PriceCurrency currency = facts.Details.Currency;
    TInvoice invoice;
    invoice.Number = facts.Number;
    invoice.IssueDate = facts.Day;
    invoice.SupplyDate = facts.Day;
    invoice.Currency = std::string(CurrencyCode(currency));
    invoice.Seller = Seller();
    invoice.Buyer = {OneLine(order.Value("first-name") + " " + order.Value("last-name")),
                     {OneLine(order.Value("address")), OneLine(order.Value("zip")),
                      OneLine(order.Value("city")), std::string(country.Code->Text())},
                     vatId,
                     // Not the mail address: the invoice is kept unaltered for years, and an
                     // erased customer's address must go from the book.
                     ""};
    invoice.Language = InvoiceLanguageOf(order);
    invoice.PaymentReference = order.Value("reference");
    invoice.PaymentMeans = PaymentMeansOf(order);
    if (invoice.PaymentMeans == TPaymentMeans::SepaTransfer)
        invoice.PayeeIban = std::string(ProductSettings::Iban);

    // Licences by mail or letter are a service supplied electronically; licences on a CD travel
    // with it as goods on a tangible medium, which is no such service (Art. 7 (3) (b) of
    // Regulation (EU) No 282/2011), so the whole order is taxed as the CD is.
    const bool withCd = order.Value("delivery") == "cd";
    const TVatTreatment vat =
        VatTreatmentOf(vendor, {.CustomerCountry = *country.Code,
                                .CustomerHasVatId = !vatId.empty(),
                                .Supply = withCd ? ESupply::Goods : ESupply::ElectronicService});
    invoice.Lines =
        OrderInvoiceLines(LicencesOf(order), withCd, currency, invoice.Language,
                          InvoiceCategory(vat.Category), vat.Rate ? vat.Rate->HundredthsOfPercent : 0);
    if (vat.Category != EVatCategory::StandardRated)
        invoice.ExemptionNote =
            invoice.Language == TInvoiceLanguage::English ? vat.NoteEnglish : vat.NoteGerman;
    invoice.PaidCents = ShareInOrderCurrency(facts.PaidCents, order, currency);
    if (currency != PriceCurrency::Euro) {
        const long long vatCents = InvoiceAmounts(invoice).VatCents;
        if (vatCents == 0)
            invoice.VatInEuroCents = 0;
        else if (facts.UsdPerEur)
            invoice.VatInEuroCents = EuroCentsOf(vatCents, *facts.UsdPerEur);
        else
            return {{},
                    "its invoice in US dollars charges VAT, which it must state in euros too: give the "
                    "month's rate with --usd-per-eur RATE"};
    }
    if (const std::optional<std::string> problem = InvoiceProblem(invoice))
        return {{}, "its invoice is refused: " + *problem};
    return {invoice, ""};
}

TInvoiceLanguage InvoiceLanguageOf(const TOrderRecord& order)
{
    return OrderLanguage(order) == "en" ? TInvoiceLanguage::English : TInvoiceLanguage::German;
}
