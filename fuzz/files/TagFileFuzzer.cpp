#include "TagFileText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsAsciiControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

} // namespace

// A tag file never grows in the conversion and leaves no line break or control character behind,
// and a file of printable ASCII stays as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = TagFileText(bytes);
    const bool printableAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !IsAsciiControl(c);
    });
    if (text.size() > bytes.size() || (printableAscii && text != bytes) ||
        std::any_of(text.begin(), text.end(), IsAsciiControl))
        std::abort();
    return 0;
}
