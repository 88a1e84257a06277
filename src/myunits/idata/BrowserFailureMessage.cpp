/*
 * Picks the message for a browser that would not open: German for one language code, English for
 * any other value.
 */
#include "tabstractidata.h"

#include "LanguageQueries.h"

namespace {

// The literal is split after \xf6 because a hexadecimal escape would otherwise swallow the two
// letters "ff" that follow.
const std::string GermanText = "Ihr Webbrowser konnte leider nicht automatisch ge\xf6"
                               "ffnet werden. Bitte Starten Sie Ihren Webbrowser manuell und geben Sie "
                               "folgende Adresse ein:";
const std::string EnglishText = "Your web browser could not be opened automatically. Please start your "
                                "webbrowser manually and enter the following address:";

} // namespace

std::string GetBrowserFailureText(int languageCode)
{
    return languageCode == GermanLanguageCode ? GermanText : EnglishText;
}
