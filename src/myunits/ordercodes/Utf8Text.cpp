#include "Utf8Text.h"

#include <QString>

std::string ValidUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::size_t Utf8CharacterSize(std::string_view text)
{
    std::size_t size = 1;
    while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        ++size;
    return size;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxCharacters, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    for (std::size_t characters = 0; characters < maxCharacters && bytes < text.size(); ++characters) {
        const std::size_t next = bytes + Utf8CharacterSize(text.substr(bytes));
        if (next > maxBytes)
            break;
        bytes = next;
    }
    return text.substr(0, bytes);
}
