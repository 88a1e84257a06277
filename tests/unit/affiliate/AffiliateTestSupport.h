/*
 * Gathers the five declared values into one array, German before English and the tracking id last,
 * for comparison in one step.
 */
#pragma once

#include "TAffiliateParameterOverrider.h"
#include "TemporaryDirectory.h"

#include <array>
#include <string>

inline std::array<std::string, 5> DeclaredValues(const TAffiliateParameterOverrider& object)
{
    return {object.GermanOrderSite, object.EnglishOrderSite, object.ManualGermanOrderSite,
            object.ManualEnglishOrderSite, object.TrackingId};
}
