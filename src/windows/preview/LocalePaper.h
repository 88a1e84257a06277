#pragma once

#include <QLocale>
#include <QPageLayout>

// The paper customers of the locale's country buy: Letter in the Americas' Letter countries
// (the United States, Canada, Mexico and their neighbours that follow them) and the Philippines,
// A4 everywhere else. Upright, the whole sheet printable.
QPageLayout LocalePageLayout(const QLocale& locale);
