#include "FatalMessage.h"

#include <csignal>
#include <fstream>
#include <string>

namespace {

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

void BreakIntoDebugger()
{
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}
