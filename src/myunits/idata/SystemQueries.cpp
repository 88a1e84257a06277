#include "tabstractidata.h"

#include "SystemQueries.h"

namespace {

const std::string SoftwarePrefix = "Software\\";

} // namespace

std::string ReadRegistryString(TRegistryRoot, const std::string& keyPath, const std::string& valueName)
{
    // "Software\<maker>\<product>" is the settings store of that maker's product.
    if (keyPath.compare(0, SoftwarePrefix.size(), SoftwarePrefix) != 0)
        return {};
    const std::string makerAndProduct = keyPath.substr(SoftwarePrefix.size());
    const std::size_t separator = makerAndProduct.find('\\');
    if (separator == std::string::npos || separator == 0 || separator + 1 == makerAndProduct.size())
        return {};
    return ReadUserSetting(makerAndProduct.substr(0, separator), makerAndProduct.substr(separator + 1),
                           valueName);
}

int GetColorDepth()
{
    return ScreenColorDepth();
}

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty())
        return text;
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(pattern); found != std::string::npos;
         found = text.find(pattern, start)) {
        result.append(text, start, found - start);
        result += replacement;
        start = found + pattern.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}
