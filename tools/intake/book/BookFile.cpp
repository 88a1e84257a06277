#include "BookFile.h"

#include "PathFolder.h"
#include "ProductSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Makes every missing folder of the path, each 0700; an existing one is left as it is.
std::string MakeFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "the folder " + part + " cannot be made: " + std::strerror(errno);
        if (slash == std::string::npos)
            return "";
    }
}

} // namespace

std::string DefaultBookPath()
{
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); IsAbsolute(data))
        base = data;
    else if (const char* home = std::getenv("HOME"); IsAbsolute(home))
        base = std::string(home) + "/.local/share";
    else
        return "";
    return base + "/" + std::string(ProductSettings::VendorName) + "/" +
           std::string(ProductSettings::ShortName) + "/orders.sqlite";
}

std::string PrepareBookFile(const std::string& path)
{
    // The root and the working folder are there.
    if (path.find('/', 1) != std::string::npos)
        if (std::string error = MakeFolders(FolderOf(path)); !error.empty())
            return error;
    // SQLite gives its journal files the book's mode, so they are private as well.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return path + " cannot be opened: " + std::strerror(errno);
    ::close(file);
    return "";
}
