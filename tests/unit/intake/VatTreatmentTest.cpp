// The VAT of a sale: which category, rate, country and note each kind of vendor and customer
// gets.

#include "VatTreatment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TCountryCode Code(std::string_view text)
{
    return *TCountryCode::FromText(text);
}

const TVendorTaxSettings GermanRegular = {.Status = ETaxStatus::Regular,
                                          .Country = Code("DE"),
                                          .TaxNumber = "217/5802/1234",
                                          .VatId = "DE123456788"};
const TVendorTaxSettings GermanRegularOss = {
    .Status = ETaxStatus::Regular, .Country = Code("DE"), .VatId = "DE123456788", .UsesOneStopShop = true};
const TVendorTaxSettings GermanRegularTaxNumberOnly = {
    .Status = ETaxStatus::Regular, .Country = Code("DE"), .TaxNumber = "217/5802/1234"};
const TVendorTaxSettings GermanSmall = {.Status = ETaxStatus::SmallBusiness,
                                        .Country = Code("DE"),
                                        .TaxNumber = "217/5802/1234",
                                        .VatId = "DE123456788"};
const TVendorTaxSettings AustrianRegular = {
    .Status = ETaxStatus::Regular, .Country = Code("AT"), .VatId = "ATU12345675"};
const TVendorTaxSettings AustrianRegularOss = {
    .Status = ETaxStatus::Regular, .Country = Code("AT"), .VatId = "ATU12345675", .UsesOneStopShop = true};
const TVendorTaxSettings AustrianSmall = {.Status = ETaxStatus::SmallBusiness,
                                          .Country = Code("AT"),
                                          .TaxNumber = "12 345/6789",
                                          .VatId = "ATU12345675"};

struct TCase {
    const char* Description;
    const TVendorTaxSettings& Vendor;
    const char* Customer;
    bool CustomerHasVatId;
    ESupply Supply;
    // The category's code, the rate in hundredths of a percent (-1: none), the tax's country
    // and the start of the German and English notes ("" for none).
    const char* Category;
    int Rate;
    const char* TaxCountry;
    const char* GermanNote;
    const char* EnglishNote;
};

constexpr ESupply Licence = ESupply::ElectronicService;
constexpr ESupply Cd = ESupply::Goods;

TEST(VatTreatment, EachVendorAndCustomerGetsTheCategoryRateAndNoteOfTheLaw)
{
    const TCase cases[] = {
        {"German vendor, German consumer", GermanRegular, "DE", false, Licence, "S", 1900, "DE", "", ""},
        {"German vendor, German business", GermanRegular, "DE", true, Licence, "S", 1900, "DE", "", ""},
        {"German vendor, German consumer's CD", GermanRegular, "DE", false, Cd, "S", 1900, "DE", "", ""},
        {"German vendor without OSS, French consumer", GermanRegular, "FR", false, Licence, "S", 1900, "DE",
         "", ""},
        {"German vendor with OSS, French consumer", GermanRegularOss, "FR", false, Licence, "S", 2000, "FR",
         "", ""},
        {"German vendor with OSS, Finnish consumer", GermanRegularOss, "FI", false, Licence, "S", 2550, "FI",
         "", ""},
        {"German vendor with OSS, consumer in Monaco, which is France's", GermanRegularOss, "MC", false,
         Licence, "S", 2000, "FR", "", ""},
        {"German vendor with OSS, Austrian consumer's CD", GermanRegularOss, "AT", false, Cd, "S", 2000, "AT",
         "", ""},
        {"Austrian vendor, Austrian consumer", AustrianRegular, "AT", false, Licence, "S", 2000, "AT", "",
         ""},
        {"Austrian vendor with OSS, German consumer", AustrianRegularOss, "DE", false, Licence, "S", 1900,
         "DE", "", ""},
        {"Austrian vendor without OSS, German consumer", AustrianRegular, "DE", false, Licence, "S", 2000,
         "AT", "", ""},
        {"German vendor, Polish business", GermanRegular, "PL", true, Licence, "AE", 0, "PL",
         "Steuerschuldnerschaft des Leistungsempfängers", "Reverse charge"},
        {"Austrian vendor with OSS, German business", AustrianRegularOss, "DE", true, Licence, "AE", 0, "DE",
         "Steuerschuldnerschaft des Leistungsempfängers", "Reverse charge"},
        {"German vendor, Polish business's CD", GermanRegular, "PL", true, Cd, "K", 0, "PL",
         "Steuerfreie innergemeinschaftliche Lieferung (§ 4 Nr. 1 Buchst. b, § 6a UStG)",
         "Exempt intra-Community supply"},
        {"German vendor without VAT ID, Polish business's CD: sold as to a consumer",
         GermanRegularTaxNumberOnly, "PL", true, Cd, "S", 1900, "DE", "", ""},
        {"German vendor, customer in the US", GermanRegular, "US", false, Licence, "O", -1, "US",
         "Nicht im Inland steuerbar", "Not subject to German VAT"},
        {"German vendor, Swiss business", GermanRegular, "CH", true, Licence, "O", -1, "CH",
         "Nicht im Inland steuerbar", "Not subject to German VAT"},
        {"Austrian vendor, British consumer", AustrianRegular, "GB", false, Licence, "O", -1, "GB",
         "Nicht im Inland steuerbar", "Not subject to Austrian VAT"},
        {"German vendor, CD to the US", GermanRegular, "US", false, Cd, "G", 0, "DE",
         "Steuerfreie Ausfuhrlieferung", "Exempt export supply"},
        {"German small business, German consumer", GermanSmall, "DE", false, Licence, "E", 0, "DE",
         "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.",
         "No VAT is charged: small business under § 19 UStG"},
        {"German small business, French consumer", GermanSmall, "FR", false, Licence, "E", 0, "DE",
         "Gemäß § 19 UStG", "No VAT is charged"},
        {"German small business, German business", GermanSmall, "DE", true, Licence, "E", 0, "DE",
         "Gemäß § 19 UStG", "No VAT is charged"},
        {"German small business, CD to the US", GermanSmall, "US", false, Cd, "E", 0, "DE", "Gemäß § 19 UStG",
         "No VAT is charged"},
        {"German small business, Italian business's CD", GermanSmall, "IT", true, Cd, "E", 0, "DE",
         "Gemäß § 19 UStG", "No VAT is charged"},
        {"German small business, Italian business's licence", GermanSmall, "IT", true, Licence, "AE", 0, "IT",
         "Steuerschuldnerschaft des Leistungsempfängers", "Reverse charge"},
        {"German small business, customer in the US", GermanSmall, "US", false, Licence, "O", -1, "US",
         "Nicht im Inland steuerbar", "Not subject to German VAT"},
        {"Austrian small business, Austrian consumer", AustrianSmall, "AT", false, Licence, "E", 0, "AT",
         "Umsatzsteuerbefreit – Kleinunternehmer gemäß § 6 Abs. 1 Z 27 UStG.",
         "Exempt from VAT: small business under § 6 (1) no. 27 UStG"},
        {"Austrian small business, German consumer", AustrianSmall, "DE", false, Licence, "E", 0, "AT",
         "Umsatzsteuerbefreit", "Exempt from VAT"},
    };
    for (const TCase& sale : cases) {
        SCOPED_TRACE(sale.Description);
        const TVatTreatment vat = VatTreatmentOf(sale.Vendor, {.CustomerCountry = Code(sale.Customer),
                                                               .CustomerHasVatId = sale.CustomerHasVatId,
                                                               .Supply = sale.Supply});
        EXPECT_EQ(VatCategoryCode(vat.Category), sale.Category);
        EXPECT_EQ(vat.Rate ? vat.Rate->HundredthsOfPercent : -1, sale.Rate);
        EXPECT_EQ(vat.TaxCountry.Text(), sale.TaxCountry);
        EXPECT_TRUE(vat.NoteGerman.starts_with(sale.GermanNote)) << vat.NoteGerman;
        EXPECT_TRUE(vat.NoteEnglish.starts_with(sale.EnglishNote)) << vat.NoteEnglish;
        EXPECT_EQ(vat.NoteGerman.empty(), std::string_view(sale.GermanNote).empty());
        EXPECT_EQ(vat.ExemptionReasonCode.empty(),
                  sale.Category == std::string_view("S") || sale.Category == std::string_view("E"));
    }
}

} // namespace
