#pragma once

#include "CountryCode.h"
#include "VatRate.h"
#include "VendorTaxSettings.h"

#include <optional>
#include <string_view>

// What is sold: the licence, a service supplied electronically (its code comes by mail or
// letter), or the CD, goods sent by post.
enum class ESupply {
    ElectronicService,
    Goods,
};

struct TSale {
    TCountryCode CustomerCountry;
    // The customer gave a VAT identification number: a business.
    bool CustomerHasVatId = false;
    ESupply Supply = ESupply::ElectronicService;
};

// The VAT categories of EN 16931 (BT-118, BT-151) that the vendor's sales fall in.
enum class EVatCategory {
    StandardRated,
    Exempt,
    ReverseCharge,
    IntraCommunitySupply,
    ExportOutsideEu,
    NotSubjectToVat,
};

// The category's code in EN 16931 (UNTDID 5305): S, E, AE, K, G, O.
std::string_view VatCategoryCode(EVatCategory category);

struct TVatTreatment {
    EVatCategory Category;
    // The rate charged: above 0 for StandardRated, 0 for the exempt categories, none for
    // NotSubjectToVat, which EN 16931 gives no rate.
    std::optional<TVatRate> Rate;
    // The country whose VAT applies: the vendor's, or the customer's (one-stop shop, reverse
    // charge, outside the EU).
    TCountryCode TaxCountry;
    // The VAT exemption reason code (BT-121, VATEX); empty where EN 16931 has none for the case.
    std::string_view ExemptionReasonCode;
    // The note the invoice must carry (BT-120 where the category is not StandardRated), UTF-8;
    // empty when none.
    std::string_view NoteGerman;
    std::string_view NoteEnglish;
};

// The VAT of one sale, the rule in one place (docs/invoices.md, "VAT").
TVatTreatment VatTreatmentOf(const TVendorTaxSettings& vendor, const TSale& sale);
