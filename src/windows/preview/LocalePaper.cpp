/*
 * Chooses Letter or A4 from the locale's measurement system and territory, and returns it as a
 * portrait layout.
 */
#include "LocalePaper.h"

#include <QMarginsF>
#include <QPageSize>

#include <algorithm>
#include <array>

namespace {

constexpr std::array LetterTerritories = {
    QLocale::UnitedStates,
    QLocale::Canada,
    QLocale::Mexico,
    QLocale::Chile,
    QLocale::Colombia,
    QLocale::CostaRica,
    QLocale::DominicanRepublic,
    QLocale::ElSalvador,
    QLocale::Guatemala,
    QLocale::Nicaragua,
    QLocale::Panama,
    QLocale::Philippines,
    QLocale::PuertoRico,
    QLocale::Venezuela,
};

bool UsesLetter(const QLocale& locale)
{
    // Either test is enough: Mexico gets Letter through the list, while Germany, metric and
    // unlisted, gets A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ||
           std::find(LetterTerritories.begin(), LetterTerritories.end(), locale.territory()) !=
               LetterTerritories.end();
}

} // namespace

QPageLayout LocalePageLayout(const QLocale& locale)
{
    // No margins here, since PaintDocumentPages takes its half inch off the printable area and
    // would add to them.
    return QPageLayout(QPageSize(UsesLetter(locale) ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF());
}
