#pragma once

#include <QLocale>

// Sets Qt's default locale for the lifetime of the object, so a failing test cannot leave it
// changed for the tests after it.
class TLocaleScope {
public:
    explicit TLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(Saved); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale Saved;
};
