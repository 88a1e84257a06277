#include "tabstractidata.h"

#include "LanguageQueries.h"
#include "MessageBoxes.h"
#include "WebAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace {

// The desktop's opener finds the customer's browser, whatever the desktop or the user chose.
constexpr char Opener[] = "xdg-open";

// The address is the opener's one argument, byte for byte: no shell sees it, and the opener
// takes nothing that begins with "http" for an option.
bool StartOpener(const std::string& encodedAddress)
{
    std::string program = Opener;
    std::string address = encodedAddress;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, Opener, nullptr, nullptr, arguments, environ) != 0)
        return false;
    // The opener may wait for the browser it starts; the window must not wait with it.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
    return true;
}

void OpenEncodedUrl(const std::string& encodedAddress, bool quiet)
{
    if (IsWebAddress(encodedAddress) && StartOpener(encodedAddress))
        return;
    if (!quiet)
        ShowErrorBox(nullptr, GetBrowserFailureMessage(GetStoredLanguageCode(), encodedAddress));
}

} // namespace

void OpenUrl(const std::string& address, bool quiet)
{
    OpenEncodedUrl(EncodeQueryValues(address), quiet);
}

void OpenUrl(const TAddressPieces& address, bool quiet)
{
    OpenEncodedUrl(EncodeQueryValues(address), quiet);
}
