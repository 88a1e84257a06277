#include "DesktopSession.h"

#include <QFont>
#include <QStringList>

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

void InstallFontSubstitutes()
{
    const QStringList sameMetrics = {"Liberation Sans", "Arimo", "DejaVu Sans"};
    QFont::insertSubstitutions("MS Sans Serif", sameMetrics);
    QFont::insertSubstitutions("Arial", sameMetrics);
}
