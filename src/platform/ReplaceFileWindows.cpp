#include "ReplaceFile.h"

#include "FileSystemPath.h"
#include "RandomSuffix.h"

#include <algorithm>
#include <cerrno>

#include <windows.h>

// windows.h names a function of its own so; this file defines ours.
#undef ReplaceFile

namespace {

// The errno the callers' messages know for the Windows error.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

// The new file, written out to the disk: a full disk shows here rather than after the rename.
// A file this call created is removed again when writing it fails. The mode has no Windows
// meaning: the folder's access list decides who may read the file.
int WriteNewFile(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ErrnoOf(::GetLastError());
    int error = 0;
    std::size_t written = 0;
    while (error == 0 && written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &count, nullptr))
            error = ErrnoOf(::GetLastError());
        else if (count == 0)
            error = EIO;
        written += count;
    }
    if (error == 0 && !::FlushFileBuffers(file))
        error = ErrnoOf(::GetLastError());
    if (!::CloseHandle(file) && error == 0)
        error = ErrnoOf(::GetLastError());
    if (error != 0)
        ::DeleteFileW(path.c_str());
    return error;
}

} // namespace

int ReplaceFile(const std::string& path, const std::string& bytes, unsigned)
{
    const std::string generic = PathBytes(NativePath(path));
    const std::size_t separator = generic.find_last_of('/');
    const std::string folder =
        separator == std::string::npos ? std::string() : generic.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? generic : generic.substr(separator + 1);
    if (name.empty())
        return ENOENT;
    int error = EEXIST;
    std::wstring newPath;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        newPath = NativePath(folder + "." + name + "." + RandomSuffix()).native();
        error = WriteNewFile(newPath, bytes);
    }
    if (error != 0)
        return error;
    const std::wstring target = NativePath(generic).native();
    // Windows says only "access denied" for a folder in the way.
    const DWORD existing = ::GetFileAttributesW(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) != 0)
        error = EISDIR;
    else if (!::MoveFileExW(newPath.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ErrnoOf(::GetLastError());
    if (error != 0)
        ::DeleteFileW(newPath.c_str());
    return error;
}

// Windows reports an exhausted quota as a full disk.
bool IsDiskFullError(int error)
{
    return error == ENOSPC;
}
