#include "FatalMessage.h"

#include <windows.h>

void BreakIntoDebugger()
{
    if (::IsDebuggerPresent())
        ::DebugBreak();
}
