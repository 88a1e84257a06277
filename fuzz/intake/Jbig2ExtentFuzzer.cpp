#include "Jbig2Extent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Whatever the data, the walk over its segment headers ends and gives a size no decoder
// could be asked for less of: never negative, and 0 for data too short for any header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const long long pixels = Jbig2MostPixels(std::string_view(reinterpret_cast<const char*>(data), size));
    if (pixels < 0 || (size < 19 && pixels != 0))
        std::abort();
    return 0;
}
