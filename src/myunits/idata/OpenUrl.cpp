#include "tabstractidata.h"

#include "LanguageQueries.h"
#include "MessageBoxes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// The desktop's opener finds the customer's browser, whatever the desktop or the user chose.
constexpr char Opener[] = "xdg-open";

// The scheme is ASCII: letter case is compared without the locale's rules.
bool StartsWithIgnoringCase(const std::string& text, std::string_view lowerCasePrefix)
{
    const auto toLower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return text.size() >= lowerCasePrefix.size() &&
           std::equal(lowerCasePrefix.begin(), lowerCasePrefix.end(), text.begin(),
                      [&](char expected, char actual) { return expected == toLower(actual); });
}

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

bool IsWebAddress(const std::string& address)
{
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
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
