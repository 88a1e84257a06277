#include "CustomerErasure.h"
#include "OrderCodeReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Whatever a scanned code holds, its erased code reads as the same order with the erased
// values empty and every other value as it was, so that a book whose codes were erased still
// passes its check that the values kept beside each code agree with it; and erasing again
// changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const TOrderRecord order = ReadOrderCode(code);
    for (const TErasureExtent extent : {TErasureExtent::InvoiceKept, TErasureExtent::Complete}) {
        const std::string erased = ErasedOrderCode(code, extent);
        const TOrderRecord read = ReadOrderCode(erased);
        for (std::size_t key = 0; key < OrderKeys.size(); ++key) {
            const std::string& expected =
                IsErasedKey(OrderKeys[key], extent) ? std::string() : order.Values[key];
            if (read.Values[key] != expected)
                std::abort();
        }
        if (ErasedOrderCode(erased, extent) != erased)
            std::abort();
    }
    return 0;
}
