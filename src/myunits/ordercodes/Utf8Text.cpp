/*
 * Counts, measures, checks and cuts UTF-8 by looking at its lead and continuation bytes, and
 * leaves the repair of broken text to Qt. Counting and cutting merely look for continuation bytes
 * and so rely on valid text, whereas WellFormedUtf8Size checks every byte of the character.
 */
#include "Utf8Text.h"

#include <QString>

std::string ValidUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so "ä" (C3 A4) counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::size_t Utf8CharacterSize(std::string_view text)
{
    // Starting at 1 guarantees progress to a caller that steps through text, even at a stray byte.
    std::size_t size = 1;
    while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        ++size;
    return size;
}

std::size_t WellFormedUtf8Size(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty.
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
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
        // surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        // F0 likewise excludes overlong forms, and F4 whatever lies above U+10FFFF.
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

bool StartsWithC1Control(std::string_view text)
{
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
           static_cast<unsigned char>(text[1]) >= 0x80 && static_cast<unsigned char>(text[1]) <= 0x9F;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxCharacters, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    for (std::size_t characters = 0; characters < maxCharacters && bytes < text.size(); ++characters) {
        const std::size_t next = bytes + Utf8CharacterSize(text.substr(bytes));
        // With maxBytes 2, "aä" is cut to "a", as "ä" would end at byte 3.
        if (next > maxBytes)
            break;
        bytes = next;
    }
    return text.substr(0, bytes);
}
