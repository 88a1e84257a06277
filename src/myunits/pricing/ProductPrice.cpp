/*
 * Adds up the total from the amounts ProductSettings holds for the chosen currency.
 */
#include "ProductPrice.h"

#include "ProductSettings.h"

long long ProductPriceCents(int licences, PriceCurrency currency, bool withCd)
{
    using namespace ProductSettings;
    const bool euro = currency == PriceCurrency::Euro;
    const long long cd = withCd ? (euro ? CdSurchargeEuroCents : CdSurchargeDollarCents) : 0;
    // Without this, a count of zero would subtract a further licence from the first one's price.
    if (licences < 1)
        return cd;
    const long long first = euro ? FirstLicenceEuroCents : FirstLicenceDollarCents;
    const long long further = euro ? FurtherLicenceEuroCents : FurtherLicenceDollarCents;
    return first + further * (licences - 1) + cd;
}
