#include "CheckedDirectory.h"

#include "Exceptions.h"
#include "FileSystemPath.h"
#include "RandomSuffix.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include <windows.h>

namespace {

// A level that is a link or a junction could lead anywhere; the folder must be one of its own.
bool IsPlainDirectory(const std::filesystem::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Writes all bytes to the open file; false when the disk takes fewer.
bool WriteAll(HANDLE file, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &count, nullptr) || count == 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

// On Windows the folders of the user's profile are the user's by their access lists, which a new
// level inherits; what is checked here is that every level is a folder of its own, no link.
std::optional<TCheckedDirectory> TCheckedDirectory::Open(const std::string& path, TMissingLevels missing)
{
    if (!IsAbsolutePath(path))
        return std::nullopt;
    const std::filesystem::path native = NativePath(path);
    for (const std::filesystem::path& level : native.relative_path())
        if (level == "..")
            return std::nullopt;
    std::error_code error;
    if (missing == TMissingLevels::Create)
        std::filesystem::create_directories(native, error);
    std::filesystem::path level = native.root_path();
    for (const std::filesystem::path& name : native.relative_path()) {
        if (name.empty() || name == ".")
            continue;
        level /= name;
        if (!IsPlainDirectory(level))
            return std::nullopt;
    }
    return TCheckedDirectory(-1, PathBytes(native));
}

TCheckedDirectory::TCheckedDirectory(int descriptor, std::string path)
    : Descriptor(descriptor), DirectoryPath(std::move(path))
{
}

TCheckedDirectory::TCheckedDirectory(TCheckedDirectory&& other) noexcept
    : Descriptor(std::exchange(other.Descriptor, -1)), DirectoryPath(std::move(other.DirectoryPath))
{
}

TCheckedDirectory::~TCheckedDirectory() = default;

std::string TCheckedDirectory::WriteUniqueFile(const std::string& prefix, const std::string& suffix,
                                               const std::string& bytes) const
{
    std::string name;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        name = prefix + RandomSuffix() + suffix;
        // No sharing while it is written: no one reads half a letter.
        file = ::CreateFileW(NativePath(DirectoryPath + "/" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        throw Exception("Cannot create file " + DirectoryPath + "/" + name);
    const bool written = WriteAll(file, bytes);
    if (!::CloseHandle(file) || !written) {
        RemoveFile(name);
        throw Exception("Cannot create file " + DirectoryPath + "/" + name);
    }
    return name;
}

void TCheckedDirectory::RemoveFile(const std::string& name) const
{
    ::DeleteFileW(NativePath(DirectoryPath + "/" + name).c_str());
}
