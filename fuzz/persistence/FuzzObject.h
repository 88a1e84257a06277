#pragma once

#include "TPersistentObject.h"

#include <array>
#include <cstdlib>
#include <string>

// Five declared strings, like the affiliate object, without its tag file.
class TFuzzObject : public TPersistentObject {
public:
    TFuzzObject()
    {
        DeclarePersistentString("GermanOrderSite", &Values[0]);
        DeclarePersistentString("EnglishOrderSite", &Values[1]);
        DeclarePersistentString("manualgermanordersite", &Values[2]);
        DeclarePersistentString("manualenglishordersite", &Values[3]);
        DeclarePersistentString("trackingid", &Values[4]);
    }

    std::string GetPersistentName() const override { return "AffiliateParameterOverrider"; }

    std::array<std::string, 5> Values{"a", "b&amp;", "c\"d", "e'f", ""};
};

inline const std::string FuzzKey = "fuzzing key of some length";

// Loads the text; a failed load must leave every declared value as it was, and a loaded
// object must read back its own saved form (documents never give a value both quotes).
inline void CheckLoad(const std::string& text)
{
    TFuzzObject object;
    const auto before = object.Values;
    if (!object.LoadFromString(text, FuzzKey, true)) {
        if (object.Values != before)
            std::abort();
        return;
    }
    const std::string saved = object.SaveToString("");
    TFuzzObject reloaded;
    if (!reloaded.LoadFromString(saved, "", true) || reloaded.Values != object.Values)
        std::abort();
}
