#pragma once

#include <string>

// Programming errors are reported before the program ends. Without a user interface the
// report goes to standard error; the GUI layer installs a modal warning box instead.
using FatalMessageHandler = void (*)(const std::string& text, const std::string& caption);

void SetFatalMessageHandler(FatalMessageHandler handler);
void ShowFatalMessage(const std::string& text, const std::string& caption);

// Stops in the debugger when one is attached; does nothing otherwise.
void BreakIntoDebugger();
