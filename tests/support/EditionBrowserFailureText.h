#pragma once

#include "LanguageQueries.h"

#include <string>

// The request to type the address in by hand, in the language of the product's edition: German
// in the German build, English in the English one.
inline std::string EditionBrowserFailureText()
{
    if (GetLanguageCode() == GermanLanguageCode)
        return "Ihr Webbrowser konnte leider nicht automatisch ge\xf6"
               "ffnet werden. Bitte Starten Sie Ihren Webbrowser manuell und geben Sie folgende Adresse ein:";
    return "Your web browser could not be opened automatically. Please start your "
           "webbrowser manually and enter the following address:";
}
