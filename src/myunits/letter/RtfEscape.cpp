/*
 * Escapes text for rich text one character at a time. The 1252 overload feeds its bytes straight
 * to AppendByte; the QString overload first makes one line of the text and sends whatever 1252
 * cannot hold to AppendUnicode. RtfLines splits memo texts and passes each part through the
 * QString overload.
 */
#include "RtfEscape.h"

#include "Text1252.h"
#include "TypedText.h"

#include <cstdint>

namespace {

const char HexDigits[] = "0123456789abcdef";

void AppendByte(std::string& rtf, char c)
{
    // A plain char may be signed: 0xFC would then be negative, miss the test for 0x80 and be
    // dropped instead of becoming \'fc.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
        rtf += '\\';
        rtf += c;
    } else if (c == '\t') {
        rtf += "\\tab ";
    } else if (byte >= 0x80) {
        rtf += "\\'";
        rtf += HexDigits[byte >> 4];
        rtf += HexDigits[byte & 0x0F];
    } else if (byte >= 0x20) {
        rtf += c;
    }
}

// \uN takes a signed 16-bit number, one per UTF-16 unit. The blank ends the number, so a
// fallback digit cannot lengthen it; \uc1, the default, makes readers skip the one fallback.
void AppendUnicode(std::string& rtf, char32_t character)
{
    const char fallback = Nearest1252(character);
    const QString units = QString::fromUcs4(&character, 1);
    for (const QChar unit : units) {
        rtf += "\\u";
        rtf += std::to_string(static_cast<std::int16_t>(unit.unicode()));
        rtf += ' ';
        AppendByte(rtf, fallback);
    }
}

} // namespace

std::string RtfText(const std::string& text1252)
{
    std::string rtf;
    rtf.reserve(text1252.size());
    for (const char c : text1252)
        AppendByte(rtf, c);
    return rtf;
}

std::string RtfText(const QString& text)
{
    const QString line = OneLineText(text);
    std::string rtf;
    rtf.reserve(static_cast<std::size_t>(line.size()));
    for (const char32_t character : QStringView(line).toUcs4()) {
        if (const std::optional<char> byte = Byte1252(character))
            AppendByte(rtf, *byte);
        else
            AppendUnicode(rtf, character);
    }
    return rtf;
}

std::string RtfLines(const QStringList& lines)
{
    std::string rtf;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = TextLines(lines[i]);
        for (qsizetype part = 0; part < parts.size(); ++part) {
            // The break is written before a part, so none follows the last one.
            if (i > 0 || part > 0)
                rtf += "\\line ";
            rtf += RtfText(parts[part]);
        }
    }
    return rtf;
}
