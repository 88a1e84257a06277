#pragma once

#include <string>

// Hands the address, as it is, to the desktop, which starts the customer's browser with it; true
// when a browser took it. On Linux the desktop's opener (xdg-open) gets it as its one argument
// and is given a few seconds to say whether a browser took it, the windows painting meanwhile;
// on Windows the shell opens it (ShellExecuteW). The caller makes sure it is a web address.
bool HandToBrowser(const std::string& address);
