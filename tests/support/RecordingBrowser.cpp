#include "RecordingBrowser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Variables by which the opener would recognise a desktop and hand the address to that
// desktop's own service instead of the browser named in BROWSER.
const char* const DesktopVariables[] = {
    "DISPLAY",          "WAYLAND_DISPLAY",          "XDG_CURRENT_DESKTOP",     "DESKTOP_SESSION",
    "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
    "DESKTOP",          "DBUS_SESSION_BUS_ADDRESS",
};

// The record is a sequence of NUL-ended fields: per call the number of arguments, then the
// arguments. A call still being written is left out.
std::vector<TRecordingBrowser::TCall> ParseCalls(const std::string& record)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end = record.find('\0'); end != std::string::npos; end = record.find('\0', start)) {
        fields.push_back(record.substr(start, end - start));
        start = end + 1;
    }
    std::vector<TRecordingBrowser::TCall> calls;
    for (std::size_t field = 0; field < fields.size();) {
        const std::size_t count = std::stoul(fields[field]);
        if (fields.size() - field - 1 < count)
            break;
        const auto first = fields.begin() + static_cast<std::ptrdiff_t>(field + 1);
        calls.emplace_back(first, first + static_cast<std::ptrdiff_t>(count));
        field += count + 1;
    }
    return calls;
}

} // namespace

TRecordingBrowser::TRecordingBrowser() : LogFile(Directory.filePath("browser-calls").toStdString())
{
    for (const char* variable : DesktopVariables)
        Environment.Unset(variable);
    Environment.Set("BROWSER", BELMOTH_RECORDING_BROWSER_SCRIPT);
    Environment.Set("RECORDING_BROWSER_LOG", LogFile);
}

std::vector<TRecordingBrowser::TCall> TRecordingBrowser::Calls() const
{
    std::ifstream file(LogFile, std::ios::binary);
    return ParseCalls(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

std::vector<TRecordingBrowser::TCall> TRecordingBrowser::WaitForCalls(std::size_t count,
                                                                      std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<TCall> calls = Calls();
    while (calls.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        calls = Calls();
    }
    return calls;
}

void TRecordingBrowser::ExpectOpened(const std::vector<std::string>& addresses) const
{
    std::vector<TCall> expected;
    for (const std::string& address : addresses)
        expected.push_back({address});
    EXPECT_EQ(WaitForCalls(expected.size()), expected);
}
