#include "CopyableTextBox.h"
#include "EditionBrowserFailureText.h"
#include "RecordingBrowser.h"
#include "StandInOpener.h"
#include "Text1252.h"
#include "tabstractidata.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ShownBox {
    std::string message;
    std::string address;
};

// Runs the action, closing every message box it shows, and returns what the boxes said.
std::vector<ShownBox> BoxesShownBy(const std::function<void()>& action)
{
    std::vector<ShownBox> boxes;
    QTimer closer;
    // The timer can fire only while the action runs an event loop, as a modal box does. That is
    // what lets it close a box the action is still waiting for.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<TCopyableTextBox*>(widget);
            // A box that was accepted may still exist as a hidden widget, so the visibility check
            // keeps it from being recorded again on a later tick.
            if (box && box->isVisible()) {
                boxes.push_back({FromQString(box->Message()), FromQString(box->CopyableText())});
                box->accept();
            }
        }
    });
    closer.start();
    action();
    closer.stop();
    return boxes;
}

TEST(OpenUrl, HandsTheEncodedAddressToTheBrowserAsItsOneArgument)
{
    const TRecordingBrowser browser;
    struct OpenCase {
        // A function rather than an address, because the cases call OpenUrl with plain text as
        // well as with TAddressPieces.
        std::function<bool()> open;
        std::string received;
    };
    const OpenCase cases[] = {
        {[] {
             return OpenUrl(
                 "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=page.html&Referrer=abc 7", true);
         },
         "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=page%2Ehtml&Referrer=abc%207"},
        // Nothing in an address reaches a shell: bytes outside a value arrive as they are.
        {[] { return OpenUrl("HTTP://aff.example/o rder;$(touch x) `id` 'q' \"q\" \\c |x\r\n\xf6*", true); },
         "HTTP://aff.example/o rder;$(touch x) `id` 'q' \"q\" \\c |x\r\n\xf6*"},
        {[] { return OpenUrl("hTtPs://h.example/p?a=[\\]^_`&b=\xe4 -x", false); },
         "hTtPs://h.example/p?a=[\\]^_`&b=%E4%20%2Dx"},
        {[] {
             return OpenUrl(
                 TAddressPieces{{"https://h.example/r.pl?Referrer=", false}, {"Tom & Jerry", true}}, true);
         },
         "https://h.example/r.pl?Referrer=Tom%20%26%20Jerry"},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        bool handedOver = false;
        EXPECT_TRUE(BoxesShownBy([&] { handedOver = cases[index].open(); }).empty()) << cases[index].received;
        EXPECT_TRUE(handedOver) << cases[index].received;
        // The recorder keeps the calls of earlier cases, so case 0 waits for one call, case 1 for
        // two, and the newest is compared. A wrong total means that a case made no call or more
        // than one.
        const auto calls = browser.WaitForCalls(index + 1);
        ASSERT_EQ(calls.size(), index + 1) << cases[index].received;
        EXPECT_EQ(calls.back(), TRecordingBrowser::TCall{cases[index].received});
    }
}

TEST(OpenUrl, RefusesEveryAddressThatIsNotHttpOrHttps)
{
    const TRecordingBrowser browser;
    // Near misses count as refused too: a leading blank, a single slash after "http:", no slashes
    // after "https:", and "httpx".
    const std::string refused[] = {
        "file:///etc/passwd",
        "/usr/bin/xterm",
        "xterm",
        "-e http://h.example/",
        " http://h.example/",
        "javascript:alert(1)",
        "mailto:sales@quorvane.example?subject=x",
        "ftp://h.example/",
        "httpx://h.example/",
        "http:/h.example/",
        "https:h.example",
        "",
    };
    for (const std::string& address : refused) {
        // Each address is tried twice: quietly, with no box, and then openly, with exactly one box
        // that offers the encoded address for copying.
        EXPECT_TRUE(BoxesShownBy([&address] { EXPECT_FALSE(OpenUrl(address, true)); }).empty()) << address;
        const std::vector<ShownBox> boxes =
            BoxesShownBy([&address] { EXPECT_FALSE(OpenUrl(address, false)); });
        ASSERT_EQ(boxes.size(), 1u) << address;
        EXPECT_EQ(boxes[0].message, EditionBrowserFailureText());
        EXPECT_EQ(boxes[0].address, EncodeQueryValues(address));
    }
    // A call that never happens cannot be waited for. An allowed address is sent last instead, and
    // it must be the sole call recorded, so a refused one that got through would show up beside
    // it.
    OpenUrl("http://h.example/after", true);
    EXPECT_EQ(browser.WaitForCalls(1), std::vector<TRecordingBrowser::TCall>{{"http://h.example/after"}});
}

// An opener that is not there, and one that finds no browser and says so by its exit status.
TEST(OpenUrl, ReportsAnOpenerThatCannotBeStartedOrFailsOnlyWhenNotQuiet)
{
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "opener fails" : "no opener");
        // Both branches create a temporary of the same type, so the opener is constructed in place
        // and needs no copy or move.
        const TStandInOpener opener =
            installed ? TStandInOpener("exit 1") : TStandInOpener(TStandInOpener::None);
        const std::string address = "https://h.example/p?a=b c";
        EXPECT_TRUE(BoxesShownBy([&address] { EXPECT_FALSE(OpenUrl(address, true)); }).empty());
        const std::vector<ShownBox> boxes =
            BoxesShownBy([&address] { EXPECT_FALSE(OpenUrl(address, false)); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, EditionBrowserFailureText());
        EXPECT_EQ(boxes[0].address, "https://h.example/p?a=b%20c");
    }
}

// Without a desktop session the opener runs the browser itself and stays until it closes.
TEST(OpenUrl, DoesNotWaitForAnOpenerThatStaysWithItsBrowser)
{
    // The script sleeps for eight seconds and then creates "ended" beside itself. If that file is
    // missing once OpenUrl has returned true, the call did not wait for the script to finish.
    const TStandInOpener opener("exec >/dev/null 2>&1\nsleep 8\ntouch \"$(dirname \"$0\")/ended\"");
    EXPECT_TRUE(BoxesShownBy([] { EXPECT_TRUE(OpenUrl("https://h.example/", false)); }).empty());
    EXPECT_FALSE(std::filesystem::exists(opener.FilePath("ended")));
}

} // namespace
