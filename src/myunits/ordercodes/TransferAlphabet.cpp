#include "TransferAlphabet.h"

#include "LatinLetterForms.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace {

bool IsTransferCharacter(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Ä Ö Ü ä ö ü ß
    constexpr std::u32string_view others = U"/-?:().,'+ &*$%\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df";
    return others.find(c) != std::u32string_view::npos;
}

// The apostrophes and accents that names are often typed with in place of '.
constexpr std::u32string_view Apostrophes = U"\u0060\u00b4\u02bb\u02bc\u2018\u2019";

// Every dash, and the minus signs that are no dashes to Unicode, stand for the hyphen in a name
// ("Memmedov\u2212Nguyen").
bool IsDashOrMinus(char32_t c)
{
    // − ˗ ⁻ ₋ ⁒ ➖
    constexpr std::u32string_view minusSigns = U"\u2212\u02d7\u207b\u208b\u2052\u2796";
    return QChar::category(c) == QChar::Punctuation_Dash || minusSigns.find(c) != std::u32string_view::npos;
}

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
    if (Apostrophes.find(c) != std::u32string_view::npos) {
        text += '\'';
        return;
    }
    if (IsDashOrMinus(c)) {
        text += '-';
        return;
    }
    if (const std::optional<std::string_view> form = LatinLetterForm(c)) {
        text += *form;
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
