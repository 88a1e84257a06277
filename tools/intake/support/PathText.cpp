#include "PathText.h"

#include <cstddef>

namespace {

// The length of the well-formed UTF-8 character at the start of text, 0 when there is none
// (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8SequenceSize(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < size || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < size; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return size;
}

const std::string_view ReplacementCharacter = "\xef\xbf\xbd";

// A C1 control (NEL among them) or the line and paragraph separators, which have no picture
// and which readers take for line breaks or act upon.
bool IsInvisibleBreakOrControl(std::string_view character)
{
    const auto byte = [&character](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    return (character.size() == 2 && byte(0) == 0xC2 && byte(1) <= 0x9F) || character == "\xe2\x80\xa8" ||
           character == "\xe2\x80\xa9";
}

} // namespace

std::string ReadablePath(std::string_view path)
{
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        std::size_t size = Utf8SequenceSize(path);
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
