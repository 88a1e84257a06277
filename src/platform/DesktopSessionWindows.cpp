#include "DesktopSession.h"

// A Windows program always runs on the desktop of its session.
bool DisplayAvailable()
{
    return true;
}

void ReportMissingDisplay(const char*)
{
}
