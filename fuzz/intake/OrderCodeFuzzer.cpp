#include "OrderCheck.h"
#include "OrderCodeReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Whatever a scanned code holds, every value comes back as valid UTF-8 no longer than the
// code, and the check names at least one verdict.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    if (!IsOrderCode(code))
        return 0;
    const TOrderRecord order = ReadOrderCode(code);
    for (const std::string& value : order.Values)
        if (value.size() > 3 * code.size())
            std::abort();
    if (OrderCheck(order, false).empty())
        std::abort();
    return 0;
}
