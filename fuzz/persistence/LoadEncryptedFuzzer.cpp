#include "FuzzObject.h"
#include "TGlobalBlowFish.h"

#include <cstddef>
#include <cstdint>

// The first byte chooses: an even one encrypts the rest properly, so that fuzzed documents
// reach the parser through the cipher; an odd one takes the rest as ciphertext text as is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TGlobalBlowFish cipher;
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckLoad("enc10" + (data[0] % 2 == 0 ? cipher.Encrypt(rest, FuzzKey) : rest));
    return 0;
}
