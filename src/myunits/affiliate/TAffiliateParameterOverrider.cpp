/*
 * Collects affiliate data from two independent sources. The constructor registers five strings
 * under their persistent names and reads the file tag at once; the registered strings are filled
 * only when LoadAffiliateFile is called.
 */
#include "TAffiliateParameterOverrider.h"

#include "DocumentFile.h"
#include "LineFile.h"
#include "ProductSettings.h"
#include "TagFileText.h"
#include "UpperCase1252.h"

TAffiliateParameterOverrider::TAffiliateParameterOverrider(const std::string& ProgramDirectory)
{
    // The base class receives the members' addresses, and these names are the keys under which the
    // values are stored, so renaming one affects existing documents.
    DeclarePersistentString("GermanOrderSite", &GermanOrderSite);
    DeclarePersistentString("EnglishOrderSite", &EnglishOrderSite);
    DeclarePersistentString("manualgermanordersite", &ManualGermanOrderSite);
    DeclarePersistentString("manualenglishordersite", &ManualEnglishOrderSite);
    DeclarePersistentString("trackingid", &TrackingId);
    try {
        const std::string tagFile = ProgramDirectory + "tag";
        // The same bound as the affiliate document: a real tag file is a line or two.
        const std::string bytes = LoadRegularFileBytes(tagFile, MaxDocumentFileBytes);
        FileTag = ExtractTaggedText(JoinLines(SplitLines(TagFileText(bytes))), "<filetag>", "</filetag>");
    } catch (...) {
        // The tag is optional: an unreadable tag file leaves it empty.
    }
}

bool TAffiliateParameterOverrider::LoadAffiliateFile(const std::string& ProgramDirectory)
{
    return LoadFromFile(ProgramDirectory + "affiliate", std::string(ProductSettings::AffiliateKey()));
}

std::string TAffiliateParameterOverrider::ExtractTaggedText(const std::string& Text,
                                                            const std::string& OpeningTag,
                                                            const std::string& ClosingTag)
{
    // UpperCase1252 replaces byte for byte, so positions found in upperText are also valid in
    // Text, and the result keeps its original letter case.
    const std::string upperText = UpperCase1252(Text);
    const std::size_t opening = upperText.find(UpperCase1252(OpeningTag));
    if (opening == std::string::npos)
        return {};
    const std::size_t closing = upperText.find(UpperCase1252(ClosingTag), opening + 1);
    if (closing == std::string::npos)
        return {};
    // In "x<filetag>AB</filetag>" the opening tag is at 1, start is 10 and closing is 12, which
    // leaves the two characters "AB".
    const std::size_t start = opening + OpeningTag.size();
    // A closing tag that overlaps the opening one encloses nothing.
    if (closing < start)
        return {};
    return Text.substr(start, closing - start);
}

std::string TAffiliateParameterOverrider::GetPersistentName() const
{
    return "AffiliateParameterOverrider";
}
