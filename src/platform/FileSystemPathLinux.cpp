#include "FileSystemPath.h"

#include <system_error>

std::filesystem::path NativePath(const std::string& path)
{
    return std::filesystem::path(path);
}

std::string PathBytes(const std::filesystem::path& path)
{
    return path.native();
}

std::string CanonicalPath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.native();
}

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}
