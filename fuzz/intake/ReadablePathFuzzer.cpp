#include "PathText.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Whatever bytes a file's name holds, it is shown on one line as valid UTF-8 at most three
// times as long, and a name that is UTF-8 without control characters is shown as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string shown = ReadablePath(path);
    const auto isControl = [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; };
    if (shown.size() > 3 * size || ValidUtf8(shown) != shown || std::ranges::any_of(shown, isControl))
        std::abort();
    if (ValidUtf8(path) == path && std::ranges::none_of(path, isControl) && shown != path)
        std::abort();
    return 0;
}
