#include "PathText.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Whatever bytes a file's name holds, it is shown on one line as valid UTF-8 at most three
// times as long, free of controls and separators, and a name that is UTF-8 without them is
// shown as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string shown = ReadablePath(path);
    const auto isControl = [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; };
    // In valid UTF-8: a C1 control, or the line or paragraph separator.
    const auto holdsInvisible = [](std::string_view text) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if ((text[i] == '\xc2' && static_cast<unsigned char>(text[i + 1]) <= 0x9F) ||
                text.substr(i, 3) == "\xe2\x80\xa8" || text.substr(i, 3) == "\xe2\x80\xa9")
                return true;
        return false;
    };
    if (shown.size() > 3 * size || ValidUtf8(shown) != shown || std::ranges::any_of(shown, isControl) ||
        holdsInvisible(shown))
        std::abort();
    if (ValidUtf8(path) == path && std::ranges::none_of(path, isControl) && !holdsInvisible(path) &&
        shown != path)
        std::abort();
    return 0;
}
