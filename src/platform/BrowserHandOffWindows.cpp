#include "BrowserHandOff.h"

#include <QString>

#include <windows.h>

#include <shellapi.h>

bool HandToBrowser(const std::string& address)
{
    const std::wstring wide = QString::fromStdString(address).toStdWString();
    // The shell answers a number above 32 when the browser registered for the scheme took it.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
