#include "FuzzObject.h"
#include "TGlobalBlowFish.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TGlobalBlowFish cipher;
    CheckLoad(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
