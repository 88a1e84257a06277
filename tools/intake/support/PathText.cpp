#include "PathText.h"

#include "Utf8Text.h"

#include <cstddef>

namespace {

// A C1 control or the line and paragraph separators, which have no picture and which readers
// take for line breaks or act upon.
bool IsInvisibleBreakOrControl(std::string_view character)
{
    return StartsWithC1Control(character) || character == "\xe2\x80\xa8" || character == "\xe2\x80\xa9";
}

} // namespace

std::string ReadablePath(std::string_view path)
{
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        std::size_t size = WellFormedUtf8Size(path);
        const auto value = static_cast<unsigned char>(path[0]);
        if (value < 0x20 || value == 0x7F) {
            // Its picture in the Control Pictures block (U+2400 + value, DEL U+2421).
            const unsigned picture = 0x2400 + (value == 0x7F ? 0x21u : value);
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
        } else if (size > 0) {
            const std::string_view character = path.substr(0, size);
            shown.append(IsInvisibleBreakOrControl(character) ? ReplacementCharacter : character);
        } else if (value <= 0x9F) {
            // A stray byte whose Latin-1 character is a C1 control.
            shown += ReplacementCharacter;
            size = 1;
        } else {
            shown += static_cast<char>(0xC0 | (value >> 6));
            shown += static_cast<char>(0x80 | (value & 0x3F));
            size = 1;
        }
        path.remove_prefix(size);
    }
    return shown;
}
