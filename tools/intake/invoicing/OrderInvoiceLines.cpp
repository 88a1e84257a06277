#include "OrderInvoiceLines.h"

#include "InvoiceTexts.h"

std::vector<TInvoiceLine> OrderInvoiceLines(int licences, bool withCd, PriceCurrency currency,
                                            TInvoiceLanguage language, TVatCategory category,
                                            int rateBasisPoints)
{
    // The unit prices as the price rule itself gives them, so that the lines add up to its total.
    const long long first = ProductPriceCents(1, currency, false);
    const long long further = ProductPriceCents(2, currency, false) - first;
    const long long cd = ProductPriceCents(0, currency, true);
    std::vector<TInvoiceLine> lines;
    const auto add = [&](std::string name, long long quantity, long long unitCents) {
        lines.push_back({std::move(name), quantity, unitCents, category, rateBasisPoints});
    };
    if (licences >= 1)
        add(FirstLicenceLineName(language), 1, first);
    if (licences >= 2)
        add(FurtherLicenceLineName(language), licences - 1, further);
    if (withCd)
        add(CdLineName(language), 1, cd);
    return lines;
}
