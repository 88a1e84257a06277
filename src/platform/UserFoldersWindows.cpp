/*
 * Asks the shell for the user's local data folder and the system for the temporary one, and makes
 * or removes folders there. Paths leave as PathBytes() gives them and go back through NativePath()
 * for each system call. When no temporary folder can be had, the cache base takes its place.
 */
#include "UserFolders.h"

#include "FileSystemPath.h"
#include "RandomSuffix.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

std::string KnownFolder(REFKNOWNFOLDERID folder)
{
    PWSTR path = nullptr;
    std::string result;
    // The path is freed below on failure too; CoTaskMemFree() ignores null.
    if (SUCCEEDED(::SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path)))
        result = PathBytes(std::filesystem::path(path));
    ::CoTaskMemFree(path);
    return result;
}

} // namespace

std::string UserCacheBase()
{
    return KnownFolder(FOLDERID_LocalAppData);
}

std::string TemporaryBase()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    // Zero means failure, and a length above MAX_PATH means the path did not fit the buffer.
    if (length == 0 || length > MAX_PATH)
        return UserCacheBase();
    std::string base = PathBytes(std::filesystem::path(std::wstring(buffer, length)));
    // Callers add their own "/". Stopping at three characters keeps a drive root such as "C:/"
    // whole.
    while (base.size() > 3 && base.back() == '/')
        base.pop_back();
    return base;
}

// The user's temporary folder lies in the profile, which only the user (and the system) may
// open: a folder made there is the user's own.
std::string MakePrivateTemporaryDirectory(const std::string& prefix)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = TemporaryBase() + "/" + prefix + RandomSuffix();
        if (::CreateDirectoryW(NativePath(path).c_str(), nullptr))
            return path;
        // Only a name already taken is worth another random suffix; a different error would most
        // likely come again.
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return {};
}

void RemoveEmptyDirectory(const std::string& path)
{
    ::RemoveDirectoryW(NativePath(path).c_str());
}
