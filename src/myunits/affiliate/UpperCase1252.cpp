/*
 * Converts each byte on its own, so the text keeps its length and positions, which
 * ExtractTaggedText relies on.
 */
#include "UpperCase1252.h"

namespace {

char UpperCharacter(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would miss these ranges.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<char>(byte - 0x10);
    case 0xFF: // ÿ
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

} // namespace

std::string UpperCase1252(std::string text)
{
    for (char& c : text)
        c = UpperCharacter(c);
    return text;
}
