#include "FileSystemPath.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// Asks a Windows path call with a buffer as long as it says it needs.
template <class TCall>
std::wstring GrownPath(TCall call)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = call(buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

} // namespace

std::filesystem::path NativePath(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathBytes(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string CanonicalPath(const std::string& path)
{
    if (path.empty())
        return {};
    const std::wstring wide = NativePath(path).native();
    const std::wstring full = GrownPath([&wide](wchar_t* buffer, DWORD size) {
        return ::GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
    if (full.empty())
        return {};
    // The long form: a short "PROGRA~1" level reads as the folder's own name.
    const std::wstring longName = GrownPath(
        [&full](wchar_t* buffer, DWORD size) { return ::GetLongPathNameW(full.c_str(), buffer, size); });
    return longName.empty() ? std::string() : PathBytes(std::filesystem::path(longName));
}

bool IsAbsolutePath(const std::string& path)
{
    return NativePath(path).is_absolute();
}
