#pragma once

#include "EnvironmentOverride.h"

#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

// Puts a recording program in the place of the customer's browser for the lifetime of the
// object. The real desktop opener (xdg-open) finds it through BROWSER once it sees no desktop
// session: the display and the desktop and session bus variables are removed from the process's
// environment, so nothing else can take the address, and the opener passes it on unchanged.
class TRecordingBrowser {
public:
    // The arguments of one start of the browser.
    using TCall = std::vector<std::string>;

    TRecordingBrowser();

    std::vector<TCall> Calls() const;

    // The opener runs on its own: waits until at least count starts are recorded or the time is up,
    // and returns the starts recorded by then.
    std::vector<TCall> WaitForCalls(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // Every start of the browser so far must have received exactly one address, the given ones in
    // their order.
    void ExpectOpened(const std::vector<std::string>& addresses) const;

private:
    QTemporaryDir Directory;
    std::string LogFile;
    TEnvironmentOverride Environment;
};
