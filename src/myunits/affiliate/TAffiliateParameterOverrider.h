#pragma once

#include "TPersistentObject.h"

#include <string>

// An affiliate's overrides of the online order addresses and its tracking identifier, read
// from the optional "affiliate" document, and the file tag from the optional "tag" file of
// the program directory. A load that fails leaves every value as it was.
class TAffiliateParameterOverrider : public TPersistentObject {
public:
    // ProgramDirectory ends in the path separator. Reads the tag file; raises nothing.
    explicit TAffiliateParameterOverrider(const std::string& ProgramDirectory);

    // Loads "affiliate" from the directory (ending in the path separator) under the
    // product's affiliate key; false when the file is missing or not acceptable.
    bool LoadAffiliateFile(const std::string& ProgramDirectory);

    // The text between the first OpeningTag and the first ClosingTag after it, both found
    // regardless of letter case; empty when either is missing.
    static std::string ExtractTaggedText(const std::string& Text, const std::string& OpeningTag,
                                         const std::string& ClosingTag);

    std::string GetPersistentName() const override;

    std::string GermanOrderSite;
    std::string EnglishOrderSite;
    std::string ManualGermanOrderSite;
    std::string ManualEnglishOrderSite;
    std::string TrackingId;
    std::string FileTag;
};
