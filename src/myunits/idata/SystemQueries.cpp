/*
 * Maps registry-style reads to per-user settings and replaces text. Both readers split the key
 * into maker and product first, and a key of another shape reads as an empty string. The root
 * parameter is not consulted.
 */
#include "tabstractidata.h"

#include "SystemQueries.h"

namespace {

const std::string SoftwarePrefix = "Software\\";

// "Software\<maker>\<product>" is the settings store of that maker's product.
bool SplitSettingsKey(const std::string& keyPath, std::string& maker, std::string& product)
{
    if (keyPath.compare(0, SoftwarePrefix.size(), SoftwarePrefix) != 0)
        return false;
    const std::string makerAndProduct = keyPath.substr(SoftwarePrefix.size());
    const std::size_t separator = makerAndProduct.find('\\');
    // Neither part may be empty. Only the first backslash separates, so "Software\A\B\C" gives
    // maker "A" and product "B\C".
    if (separator == std::string::npos || separator == 0 || separator + 1 == makerAndProduct.size())
        return false;
    maker = makerAndProduct.substr(0, separator);
    product = makerAndProduct.substr(separator + 1);
    return true;
}

} // namespace

std::string ReadRegistryString(TRegistryRoot, const std::string& keyPath, const std::string& valueName)
{
    std::string maker;
    std::string product;
    return SplitSettingsKey(keyPath, maker, product) ? ReadUserSetting(maker, product, valueName)
                                                     : std::string();
}

std::string ReadRegistryPath(TRegistryRoot, const std::string& keyPath, const std::string& valueName)
{
    std::string maker;
    std::string product;
    return SplitSettingsKey(keyPath, maker, product) ? ReadUserSettingPath(maker, product, valueName)
                                                     : std::string();
}

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    // An empty pattern is found at every position without moving the start on, so the loop would
    // never end.
    if (pattern.empty())
        return text;
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(pattern); found != std::string::npos;
         found = text.find(pattern, start)) {
        result.append(text, start, found - start);
        result += replacement;
        // The search goes on behind the match in the original text, so inserted text is never
        // searched again: "aa" replaced by "b" turns "aaa" into "ba".
        start = found + pattern.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}
