/*
 * Classifies line breaks and control characters and cleans typed text in three ways: into one
 * line, into a list of lines, or with such characters dropped. The two functions that keep breaks
 * visible walk the text by index, so that LineBreakLength() can let them step over CR LF as a
 * unit.
 */
#include "TypedText.h"

namespace {

constexpr char16_t Tab = u'\t';
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

// The length of the line break at the position: 2 for CR LF, 1 for any other, 0 for none.
qsizetype LineBreakLength(QStringView text, qsizetype at)
{
    // The position must lie inside the text; only the look at the following character is checked
    // against the end.
    if (!IsLineBreak(text[at]))
        return 0;
    return text[at] == Cr && at + 1 < text.size() && text[at + 1] == Lf ? 2 : 1;
}

} // namespace

bool IsLineBreak(QChar character)
{
    switch (character.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool IsControlCharacter(QChar character)
{
    // NEL (0x85) counts here and as a line break, so callers that treat the two differently test
    // for the break first.
    const char16_t c = character.unicode();
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString OneLineText(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const qsizetype length = LineBreakLength(text, at)) {
            line += u' ';
            // The loop's own step covers the last character of the break: in "a\r\nb" the index
            // goes from 1 to 2 here, then to 3.
            at += length - 1;
        } else {
            line += IsControlCharacter(text[at]) ? QChar(u' ') : text[at];
        }
    }
    return line;
}

QStringList TextLines(QStringView text)
{
    // Starting with one empty line keeps lines.back() valid and makes an empty text one empty
    // line.
    QStringList lines(1);
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const qsizetype length = LineBreakLength(text, at)) {
            lines.append(QString());
            at += length - 1;
        } else if (text[at] == Tab) {
            lines.back() += u' ';
        } else if (!IsControlCharacter(text[at])) {
            lines.back() += text[at];
        }
    }
    return lines;
}

QString WithoutControlCharacters(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    // Both tests are needed: U+2028 and U+2029 are line breaks but not control characters.
    for (const QChar character : text)
        if (!IsControlCharacter(character) && !IsLineBreak(character))
            kept += character;
    return kept;
}
