#include "tabstractidata.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserFailureMessage, FollowsTheLanguageCodeAndEndsInTheAddress)
{
    const std::string address = "https://h.example/p?a=b%20c";
    EXPECT_EQ(GetBrowserFailureMessage(2000, address),
              "Ihr Webbrowser konnte leider nicht automatisch ge\xf6"
              "ffnet werden. Bitte Starten Sie Ihren Webbrowser manuell und geben Sie folgende Adresse "
              "ein:\r\nhttps://h.example/p?a=b%20c");
    const std::string english =
        "Your web browser could not be opened automatically. Please start your webbrowser "
        "manually and enter the following address:\r\nhttps://h.example/p?a=b%20c";
    for (const int languageCode : {0, 1033, 1999, 2001})
        EXPECT_EQ(GetBrowserFailureMessage(languageCode, address), english) << languageCode;
}

} // namespace
