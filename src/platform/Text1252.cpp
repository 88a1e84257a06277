#include "Text1252.h"

#include <QList>

#include <array>
#include <utility>

namespace {

// 0x80..0x9F of code page 1252; 0 marks the five bytes the code page leaves undefined,
// which map to the C1 control of the same value as Windows does.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t UnicodeOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = HighControlRange[byte - 0x80];
        return mapped ? mapped : char16_t(byte);
    }
    return char16_t(byte);
}

// Letters with a stroke or without a dot, which Unicode does not decompose into a base
// letter and a mark.
constexpr std::array<std::pair<char32_t, char>, 13> UndecomposedLetters = {{
    {0x0110, 'D'},
    {0x0111, 'd'},
    {0x0126, 'H'},
    {0x0127, 'h'},
    {0x0131, 'i'},
    {0x013F, 'L'},
    {0x0140, 'l'},
    {0x0141, 'L'},
    {0x0142, 'l'},
    {0x0166, 'T'},
    {0x0167, 't'},
    {0x0180, 'b'},
    {0x0197, 'I'},
}};

// The base letter of a character made of a letter and marks, when the code page holds it.
std::optional<char> DecomposedBase(char32_t character)
{
    const QString decomposed = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D);
    std::optional<char> base;
    for (const QChar unit : decomposed) {
        if (unit.isMark())
            continue;
        const std::optional<char> byte = Byte1252(unit.unicode());
        if (base || !byte)
            return std::nullopt;
        base = byte;
    }
    return base;
}

} // namespace

std::optional<char> Byte1252(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        const char16_t mapped = HighControlRange[i];
        if (mapped ? mapped == character : character == char32_t(0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

char Nearest1252(char32_t character)
{
    if (const std::optional<char> byte = Byte1252(character))
        return *byte;
    if (const std::optional<char> base = DecomposedBase(character))
        return *base;
    for (const auto& [letter, base] : UndecomposedLetters)
        if (letter == character)
            return base;
    return '?';
}

QString ToQString(const std::string& text1252)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text1252.size()));
    for (const char byte : text1252)
        result.append(QChar(UnicodeOf(static_cast<unsigned char>(byte))));
    return result;
}

std::string FromQString(const QString& text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // A character outside the basic plane is one "?", not two.
    for (const char32_t character : QStringView(text).toUcs4())
        result += Byte1252(character).value_or('?');
    return result;
}

std::string FromQStringNearest(const QString& text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t character : QStringView(text).toUcs4())
        result += Nearest1252(character);
    return result;
}

std::string Text1252FromUtf8(const char* utf8)
{
    return FromQString(QString::fromUtf8(utf8));
}
