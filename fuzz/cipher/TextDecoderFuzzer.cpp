#include "Blowfish.h"
#include "BlowfishTextForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any text either decodes or raises EConvertError; what decodes encodes back to a text that
// decodes to the same bytes, and decrypting it either works or raises the input error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TBlowfish cipher;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    try {
        bytes = DecodeString(text);
    } catch (const EConvertError&) {
        return 0;
    }
    if (DecodeString(EncodeString(bytes)) != bytes)
        std::abort();
    cipher.InitialiseString("fuzzing key");
    std::string plain;
    try {
        cipher.DecString(text, plain);
    } catch (const EInputError&) {
        if (bytes.size() >= 8 && bytes.size() % 8 == 0)
            std::abort();
    }
    if (plain.size() > bytes.size())
        std::abort();
    return 0;
}
