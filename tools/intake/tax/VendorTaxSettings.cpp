/*
 * Turns the build's ProductSettings constants into one TVendorTaxSettings value, mapping two flags
 * to enums and parsing the country code.
 */
#include "VendorTaxSettings.h"

#include "ProductSettings.h"

// The text members are string_views that own nothing, so the ProductSettings text must outlive the
// result. The initializers must keep the struct's member order.
TVendorTaxSettings VendorTaxSettingsOfProduct()
{
    // The build has checked the code.
    return {
        .Status = ProductSettings::IsSmallBusiness ? ETaxStatus::SmallBusiness : ETaxStatus::Regular,
        .Country = *TCountryCode::FromText(ProductSettings::VendorCountryCode),
        .TaxNumber = ProductSettings::TaxNumber,
        .VatId = ProductSettings::VatId,
        .UsesOneStopShop = ProductSettings::UsesOneStopShop,
        .MissingCountryIsVendorCountry = ProductSettings::MissingCountryIsVendorCountry,
        .InvoiceNumberPrefix = ProductSettings::InvoiceNumberPrefix,
        .InvoiceCounter =
            ProductSettings::InvoiceCounterIsYearly ? EInvoiceCounter::Yearly : EInvoiceCounter::Running,
    };
}
