#include "LanguageQueries.h"

#include "ProductSettings.h"

namespace {

// Nothing in this version stores another code.
constexpr int StoredLanguageCode = 0;

} // namespace

int GetLanguageCode()
{
    return ProductSettings::IsEnglish ? 0 : GermanLanguageCode;
}

int GetStoredLanguageCode()
{
    return StoredLanguageCode;
}
