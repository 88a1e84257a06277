#include "ApplicationSetup.h"

#include "Conversions.h"
#include "DesktopSession.h"
#include "MessageBoxes.h"
#include "ProductSettings.h"
#include "QtTranslations.h"
#include "SystemQueries.h"
#include "TerminationSignals.h"

#include <string>

void SetUpApplication()
{
    // No application display name: Qt would append it to every window's title bar, and each
    // window's caption is exactly its own.
    SetErrorBoxCaption(std::string(ProductSettings::AppName));
    InstallGuiFatalMessages();
    EndEventLoopsOnTerminationSignals();
    InstallFontSubstitutes();
    SetDecimalSeparator(LocaleDecimalSeparator());
    // The German edition's standard dialogs and context menus speak German too, whatever the
    // desktop's language.
    if (!ProductSettings::IsEnglish)
        InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany));
}
