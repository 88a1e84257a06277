#include "CountryTextFolding.h"

#include <QList>
#include <QString>

std::string FoldedCountryText(std::string_view text)
{
    // Decomposed, an accented letter is its base letter and a combining mark, which goes.
    const QString decomposed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                   .normalized(QString::NormalizationForm_KD);
    QString folded;
    bool blankPending = false;
    for (char32_t character : decomposed.toUcs4()) {
        const auto category = QChar::category(character);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing || character == U'.')
            continue;
        if (QChar::isSpace(character)) {
            blankPending = !folded.isEmpty();
            continue;
        }
        if (blankPending)
            folded += QLatin1Char(' ');
        blankPending = false;
        if (character == U'\u2019' || character == U'\u2018' || character == U'`')
            character = U'\'';
        folded += QString::fromUcs4(&character, 1);
    }
    // Simple case folding keeps the sharp s, which capitals write SS.
    return folded.toCaseFolded().replace(QChar(0x00DF), QLatin1String("ss")).toStdString();
}
