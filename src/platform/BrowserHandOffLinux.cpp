#include "BrowserHandOff.h"

#include <QCoreApplication>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

// The desktop's opener finds the customer's browser, whatever the desktop or the user chose.
constexpr char Opener[] = "xdg-open";

// Within a desktop session the opener passes the address on and exits at once; without one it
// runs the browser itself and stays until the browser closes. Either way, an opener that finds
// no browser gives up well within this time.
constexpr std::chrono::seconds OpenerVerdictTime{3};
constexpr std::chrono::milliseconds OpenerPollInterval{10};

// The window keeps painting while the opener decides, but takes no clicks or keys, so the
// customer cannot start a second order meanwhile.
void KeepWindowsPainted()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The opener's exit status says whether a browser took the address. One still running when
// the time is up has started the browser and waits for it; the window must not wait with it.
bool OpenerHandedOver(pid_t opener)
{
    const auto deadline = std::chrono::steady_clock::now() + OpenerVerdictTime;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended == opener)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
            return true;
        }
        KeepWindowsPainted();
        std::this_thread::sleep_for(OpenerPollInterval);
    }
}

} // namespace

// The address is the opener's one argument, byte for byte: no shell sees it, and the opener
// takes nothing that begins with "http" for an option.
bool HandToBrowser(const std::string& encodedAddress)
{
    std::string program = Opener;
    std::string address = encodedAddress;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, Opener, nullptr, nullptr, arguments, environ) != 0)
        return false;
    return OpenerHandedOver(opener);
}
