#include "WebAddress.h"

#include <algorithm>
#include <string_view>

namespace {

// The scheme is ASCII: letter case is compared without the locale's rules.
bool StartsWithIgnoringCase(const std::string& text, std::string_view lowerCasePrefix)
{
    const auto toLower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The size test must come first, since std::equal() reads as many characters of the text as
    // the prefix has.
    return text.size() >= lowerCasePrefix.size() &&
           std::equal(lowerCasePrefix.begin(), lowerCasePrefix.end(), text.begin(),
                      [&](char expected, char actual) { return expected == toLower(actual); });
}

} // namespace

bool IsWebAddress(const std::string& address)
{
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}
