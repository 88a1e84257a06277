#include "PathText.h"
#include "Utf8Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Whatever bytes a file's name holds, it is shown as valid UTF-8 at most twice as long, and a
// name that is UTF-8 already is shown as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string shown = ReadablePath(path);
    if (shown.size() > 2 * size || ValidUtf8(shown) != shown)
        std::abort();
    if (ValidUtf8(path) == path && shown != path)
        std::abort();
    return 0;
}
