#include "tabstractidata.h"

#include "BrowserHandOff.h"
#include "LanguageQueries.h"
#include "MessageBoxes.h"
#include "WebAddress.h"

namespace {

// The message speaks the product's language, as every other text of the wizard does.
bool OpenEncodedUrl(const std::string& encodedAddress, bool quiet)
{
    if (IsWebAddress(encodedAddress) && HandToBrowser(encodedAddress))
        return true;
    if (!quiet)
        ShowErrorBoxWithCopyableText(nullptr, GetBrowserFailureText(GetLanguageCode()), encodedAddress);
    return false;
}

} // namespace

bool OpenUrl(const std::string& address, bool quiet)
{
    return OpenEncodedUrl(EncodeQueryValues(address), quiet);
}

bool OpenUrl(const TAddressPieces& address, bool quiet)
{
    return OpenEncodedUrl(EncodeQueryValues(address), quiet);
}
