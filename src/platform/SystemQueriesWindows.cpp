/*
 * Finds the running executable's path with a buffer that grows as needed, and turns Qt paths into
 * UTF-8 with forward slashes.
 */
#include "SystemQueries.h"

#include "FileSystemPath.h"

#include <QDir>

#include <vector>

#include <windows.h>

std::string ExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        // A name that filled the buffer may have been cut short.
        if (length < buffer.size())
            return CanonicalPath(PathBytes(std::filesystem::path(std::wstring(buffer.data(), length))));
        // Doubling goes from 260 to 520 to 1040 characters until the name fits with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

std::string PathFromQString(const QString& path)
{
    return QDir::fromNativeSeparators(path).toStdString();
}
