#include "LineFile.h"

#include "FileSystemPath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

// Windows has no FIFO to wait on; a device name such as "CON" or "NUL" is no regular file and
// is refused before it is opened.
std::string LoadRegularFileBytes(const std::string& fileName, std::size_t maxBytes)
{
    const std::filesystem::path path = NativePath(fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        throw Exception("Cannot open file " + fileName);
    if (!std::filesystem::is_regular_file(status))
        throw EFileRefused(fileName, EFileRefused::TReason::NotRegular);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw Exception("Cannot open file " + fileName);
    if (size > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Exception("Cannot open file " + fileName);
    // Room for one byte more than the size seen tells a file that grew since from one that fits.
    std::string bytes(maxBytes + 1 > size + 1 ? std::size_t(size) + 1 : maxBytes + 1, '\0');
    std::size_t length = 0;
    while (file && length <= maxBytes) {
        if (length == bytes.size())
            bytes.resize(maxBytes + 1);
        file.read(bytes.data() + length, std::streamsize(bytes.size() - length));
        length += std::size_t(file.gcount());
    }
    if (file.bad())
        throw Exception("Cannot open file " + fileName);
    if (length > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    bytes.resize(length);
    return bytes;
}
