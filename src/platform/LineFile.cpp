#include "LineFile.h"

#include "Exceptions.h"
#include "FileDescriptor.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string LoadFileBytes(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw Exception("Cannot open file " + fileName);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string LoadRegularFileBytes(const std::string& fileName, std::size_t maxBytes)
{
    // A device is not even opened; without O_NONBLOCK, opening a FIFO would wait for a writer
    // that never comes.
    struct stat named {};
    if (::stat(fileName.c_str(), &named) != 0)
        throw Exception("Cannot open file " + fileName);
    if (!S_ISREG(named.st_mode))
        throw EFileRefused(fileName, EFileRefused::TReason::NotRegular);
    const TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        throw Exception("Cannot open file " + fileName);
    if (!S_ISREG(status.st_mode))
        throw EFileRefused(fileName, EFileRefused::TReason::NotRegular);
    if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    // Room for one byte more than fstat saw tells a file that grew since from one that fits.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxBytes)
                break;
            bytes.resize(maxBytes + 1);
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Exception("Cannot open file " + fileName);
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    if (length > maxBytes)
        throw EFileRefused(fileName, EFileRefused::TReason::TooLarge);
    bytes.resize(length);
    return bytes;
}

void SaveFileBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Cannot create file " + fileName);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Cannot create file " + fileName);
}

std::vector<std::string> LoadLines(const std::string& fileName)
{
    return SplitLines(LoadFileBytes(fileName));
}

void SaveLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    SaveFileBytes(fileName, JoinLines(lines));
}
