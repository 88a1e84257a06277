#include "VatTreatment.h"

#include "EuVatRates.h"

namespace {

struct TNote {
    std::string_view German;
    std::string_view English;
};

bool IsGerman(const TVendorTaxSettings& vendor)
{
    return vendor.Country.Text() == "DE";
}

TNote SmallBusinessNote(const TVendorTaxSettings& vendor)
{
    if (IsGerman(vendor))
        return {"Gem\303\244\303\237 \302\247 19 UStG wird keine Umsatzsteuer berechnet.",
                "No VAT is charged: small business under \302\247 19 UStG (German VAT Act)."};
    return {
        "Umsatzsteuerbefreit \342\200\223 Kleinunternehmer gem\303\244\303\237 \302\247 6 Abs. 1 Z 27 UStG.",
        "Exempt from VAT: small business under \302\247 6 (1) no. 27 UStG (Austrian VAT Act)."};
}

TNote OutsideEuServiceNote(const TVendorTaxSettings& vendor)
{
    if (IsGerman(vendor))
        return {"Nicht im Inland steuerbar: elektronisch erbrachte Leistung an einen Empf\303\244nger im "
                "Drittland "
                "(\302\247 3a Abs. 2 bzw. Abs. 4 Satz 2 Nr. 13 UStG).",
                "Not subject to German VAT: an electronically supplied service to a customer outside the EU "
                "(\302\247 3a (2) and (4) no. 13 UStG)."};
    return {
        "Nicht im Inland steuerbar: elektronisch erbrachte Leistung an einen Empf\303\244nger im Drittland "
        "(\302\247 3a Abs. 6 bzw. Abs. 14 UStG).",
        "Not subject to Austrian VAT: an electronically supplied service to a customer outside the EU "
        "(\302\247 3a (6) and (14) UStG)."};
}

TNote ExportNote(const TVendorTaxSettings& vendor)
{
    if (IsGerman(vendor))
        return {"Steuerfreie Ausfuhrlieferung (\302\247 4 Nr. 1 Buchst. a, \302\247 6 UStG).",
                "Exempt export supply (\302\247 4 no. 1 (a), \302\247 6 UStG)."};
    return {"Steuerfreie Ausfuhrlieferung (\302\247 6 Abs. 1 Z 1, \302\247 7 UStG).",
            "Exempt export supply (\302\247 6 (1) no. 1, \302\247 7 UStG)."};
}

TNote IntraCommunitySupplyNote(const TVendorTaxSettings& vendor)
{
    if (IsGerman(vendor))
        return {
            "Steuerfreie innergemeinschaftliche Lieferung (\302\247 4 Nr. 1 Buchst. b, \302\247 6a UStG).",
            "Exempt intra-Community supply (\302\247 4 no. 1 (b), \302\247 6a UStG)."};
    return {"Steuerfreie innergemeinschaftliche Lieferung (Art. 6 Abs. 1, Art. 7 UStG).",
            "Exempt intra-Community supply (Art. 6 (1), Art. 7 UStG)."};
}

// The wording Art. 226 no. 11a of the VAT Directive prescribes, in both states the same.
constexpr TNote ReverseChargeNote = {"Steuerschuldnerschaft des Leistungsempf\303\244ngers",
                                     "Reverse charge"};

TVatTreatment Untaxed(EVatCategory category, std::optional<TVatRate> rate, TCountryCode country,
                      std::string_view reasonCode, TNote note)
{
    return {category, rate, country, reasonCode, note.German, note.English};
}

// The VAT territory a country belongs to: Monaco is France's (Art. 7 of the VAT Directive).
// Territories outside the EU's VAT area with codes of their own (Åland, Réunion and the other
// French overseas departments) have no rate of their own, so they are outside the EU here.
TCountryCode VatTerritory(TCountryCode country)
{
    if (country.Text() == "MC")
        return *TCountryCode::FromText("FR");
    return country;
}

} // namespace

std::string_view VatCategoryCode(EVatCategory category)
{
    switch (category) {
    case EVatCategory::StandardRated:
        return "S";
    case EVatCategory::Exempt:
        return "E";
    case EVatCategory::ReverseCharge:
        return "AE";
    case EVatCategory::IntraCommunitySupply:
        return "K";
    case EVatCategory::ExportOutsideEu:
        return "G";
    case EVatCategory::NotSubjectToVat:
        break;
    }
    return "O";
}

TVatTreatment VatTreatmentOf(const TVendorTaxSettings& vendor, const TSale& sale)
{
    const TCountryCode customer = VatTerritory(sale.CustomerCountry);
    const std::optional<TVatRate> customerRate = EuStandardVatRate(customer);
    const bool domestic = customer == vendor.Country;
    const bool smallBusiness = vendor.Status == ETaxStatus::SmallBusiness;
    const TVatRate zero{};
    const TVatTreatment exemptSmallBusiness =
        Untaxed(EVatCategory::Exempt, zero, vendor.Country, {}, SmallBusinessNote(vendor));

    if (!customerRate) {
        if (sale.Supply == ESupply::ElectronicService)
            return Untaxed(EVatCategory::NotSubjectToVat, std::nullopt, customer, "VATEX-EU-O",
                           OutsideEuServiceNote(vendor));
        if (smallBusiness)
            return exemptSmallBusiness;
        return Untaxed(EVatCategory::ExportOutsideEu, zero, vendor.Country, "VATEX-EU-G", ExportNote(vendor));
    }
    if (!domestic && sale.CustomerHasVatId) {
        if (sale.Supply == ESupply::ElectronicService)
            return Untaxed(EVatCategory::ReverseCharge, zero, customer, "VATEX-EU-AE", ReverseChargeNote);
        if (smallBusiness)
            return exemptSmallBusiness;
        if (!vendor.VatId.empty())
            return Untaxed(EVatCategory::IntraCommunitySupply, zero, customer, "VATEX-EU-IC",
                           IntraCommunitySupplyNote(vendor));
    }
    if (smallBusiness)
        return exemptSmallBusiness;
    if (!domestic && vendor.UsesOneStopShop)
        return {EVatCategory::StandardRated, customerRate, customer, {}, {}, {}};
    return {EVatCategory::StandardRated, EuStandardVatRate(vendor.Country), vendor.Country, {}, {}, {}};
}
