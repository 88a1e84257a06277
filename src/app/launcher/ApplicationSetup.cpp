#include "ApplicationSetup.h"

#include "Conversions.h"
#include "DesktopSession.h"
#include "MessageBoxes.h"
#include "ProductSettings.h"
#include "SystemQueries.h"

#include <string>

void SetUpApplication()
{
    // No application display name: Qt would append it to every window's title bar, and each
    // window's caption is exactly its own.
    SetErrorBoxCaption(std::string(ProductSettings::AppName));
    InstallGuiFatalMessages();
    InstallFontSubstitutes();
    SetDecimalSeparator(LocaleDecimalSeparator());
}
