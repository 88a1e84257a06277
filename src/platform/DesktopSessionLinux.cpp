#include "DesktopSession.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool DisplayAvailable()
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void ReportMissingDisplay(const char* programName)
{
    std::fprintf(
        stderr,
        "%s needs a graphical display and none was found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "start it from a desktop session, or without one as: xvfb-run -a %s\n",
        programName, programName);
}
