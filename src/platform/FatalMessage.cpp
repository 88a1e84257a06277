#include "FatalMessage.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

void WriteToStandardError(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

FatalMessageHandler currentHandler = &WriteToStandardError;

bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = "TracerPid:";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stoi(line.substr(key.size())) != 0;
    }
    return false;
}

} // namespace

void SetFatalMessageHandler(FatalMessageHandler handler)
{
    currentHandler = handler ? handler : &WriteToStandardError;
}

void ShowFatalMessage(const std::string& text, const std::string& caption)
{
    currentHandler(text, caption);
}

void BreakIntoDebugger()
{
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}
