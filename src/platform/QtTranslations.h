#pragma once

#include <QLocale>

// Qt's own texts (the standard dialogs' labels, buttons and questions, the edits' context menus)
// in the locale's language, from the translations installed with Qt. Needs the application
// object; false when no translation for the language is installed.
bool InstallQtTranslations(const QLocale& language);
