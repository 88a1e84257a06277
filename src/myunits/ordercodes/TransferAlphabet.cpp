#include "TransferAlphabet.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

bool IsTransferCharacter(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Ä Ö Ü ä ö ü ß
    constexpr std::u32string_view others = U"/-?:().,'+ &*$%\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df";
    return others.find(c) != std::u32string_view::npos;
}

// Latin letters without a decomposition to their base letters, and the apostrophes, accents
// and dashes that names are often typed with in place of ' and -.
constexpr std::array<std::pair<char32_t, std::string_view>, 38> Replacements{{
    {0x00C6, "AE"}, // Æ
    {0x00E6, "ae"}, // æ
    {0x0152, "OE"}, // Œ
    {0x0153, "oe"}, // œ
    {0x00D8, "O"},  // Ø
    {0x00F8, "o"},  // ø
    {0x0141, "L"},  // Ł
    {0x0142, "l"},  // ł
    {0x0110, "D"},  // Đ
    {0x0111, "d"},  // đ
    {0x00D0, "D"},  // Ð
    {0x00F0, "d"},  // ð
    {0x00DE, "Th"}, // Þ
    {0x00FE, "th"}, // þ
    {0x0131, "i"},  // ı
    {0x0126, "H"},  // Ħ
    {0x0127, "h"},  // ħ
    {0x0166, "T"},  // Ŧ
    {0x0167, "t"},  // ŧ
    {0x014A, "N"},  // Ŋ
    {0x014B, "n"},  // ŋ
    {0x0138, "k"},  // ĸ
    {0x017F, "s"},  // ſ
    {0x0192, "f"},  // ƒ
    {0x0180, "b"},  // ƀ
    {0x0197, "I"},  // Ɨ
    {0x0268, "i"},  // ɨ
    {0x1E9E, "SS"}, // ẞ
    {0x0060, "'"},  // `
    {0x00B4, "'"},  // ´
    {0x02BC, "'"},  // ʼ
    {0x2018, "'"},  // ‘
    {0x2019, "'"},  // ’
    {0x2010, "-"},  // ‐
    {0x2011, "-"},  // ‑
    {0x2012, "-"},  // ‒
    {0x2013, "-"},  // –
    {0x2014, "-"},  // —
}};

// Decompositions that keep the letter and only drop what goes with it: accents (canonical),
// ligatures and letters of another width or font (ĳ, ﬁ, Ａ, 𝐀), and the no-break and other
// blanks. Superscripts, fractions and circled letters are not letters of a name.
bool IsBaseDecomposition(QChar::Decomposition tag)
{
    switch (tag) {
    case QChar::Canonical:
    case QChar::Compat:
    case QChar::Font:
    case QChar::Wide:
    case QChar::Narrow:
    case QChar::NoBreak:
        return true;
    default:
        return false;
    }
}

void AppendTransferForm(char32_t c, std::string& text)
{
    if (IsTransferCharacter(c)) {
        text += QString::fromUcs4(&c, 1).toStdString();
        return;
    }
    const auto replacement = std::find_if(Replacements.begin(), Replacements.end(),
                                          [c](const auto& entry) { return entry.first == c; });
    if (replacement != Replacements.end()) {
        text += replacement->second;
        return;
    }
    if (!IsBaseDecomposition(QChar::decompositionTag(c)))
        return;
    for (const char32_t part : QChar::decomposition(c).toUcs4())
        AppendTransferForm(part, text);
}

} // namespace

std::string TransferAlphabetText(std::string_view utf8)
{
    // Composed first, so that a letter typed as base and mark reads as the one typed whole.
    const QString composed = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                                 .normalized(QString::NormalizationForm_C);
    std::string text;
    for (const char32_t c : composed.toUcs4())
        AppendTransferForm(c, text);

    // What was left out leaves its blanks behind.
    std::string simplified;
    for (const char c : text) {
        if (c == ' ' && (simplified.empty() || simplified.back() == ' '))
            continue;
        simplified += c;
    }
    if (!simplified.empty() && simplified.back() == ' ')
        simplified.pop_back();
    return simplified;
}
