#pragma once

#include "CountryCode.h"

#include <string_view>

enum class ETaxStatus {
    // Charges the VAT of the vendor's country.
    Regular,
    // Charges none: § 19 UStG in Germany, § 6 Abs. 1 Z 27 UStG in Austria.
    SmallBusiness,
};

enum class EInvoiceCounter {
    // The count starts anew each year.
    Yearly,
    // One count runs on across the years.
    Running,
};

// What the vendor file says about the vendor's taxes (docs/invoices.md).
struct TVendorTaxSettings {
    ETaxStatus Status = ETaxStatus::Regular;
    // DE or AT.
    TCountryCode Country;
    // ASCII; empty where the vendor has none. The VAT ID without blanks.
    std::string_view TaxNumber = {};
    std::string_view VatId = {};
    // Consumers in other EU countries pay their country's rate, declared in the one-stop shop.
    bool UsesOneStopShop = false;
    // An order without a country comes from the vendor's country.
    bool MissingCountryIsVendorCountry = false;
    std::string_view InvoiceNumberPrefix = {};
    EInvoiceCounter InvoiceCounter = EInvoiceCounter::Yearly;
};

// The settings this build's vendor file gives.
TVendorTaxSettings VendorTaxSettingsOfProduct();
