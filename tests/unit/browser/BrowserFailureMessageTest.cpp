/*
 * Checks that language code 2000 gives the German text and the four other codes the English one,
 * neighbours 1999 and 2001 included.
 */
#include "tabstractidata.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserFailureText, FollowsTheLanguageCode)
{
    // The literal is split after \xf6 because the escape would otherwise swallow the following
    // "ff".
    EXPECT_EQ(GetBrowserFailureText(2000), "Ihr Webbrowser konnte leider nicht automatisch ge\xf6"
                                           "ffnet werden. Bitte Starten Sie Ihren Webbrowser manuell und "
                                           "geben Sie folgende Adresse ein:");
    const std::string english = "Your web browser could not be opened automatically. Please start your "
                                "webbrowser manually and enter the following address:";
    for (const int languageCode : {0, 1033, 1999, 2001})
        EXPECT_EQ(GetBrowserFailureText(languageCode), english) << languageCode;
}

} // namespace
