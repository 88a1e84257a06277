/*
 * Finds the directory the program runs from, with fallbacks. The executable's path is tried first,
 * then the first command-line argument; a name that cannot be resolved gives way to the registered
 * install path, and an exception to that path or the current directory.
 */
#include "tabstractidata.h"

#include "FileSystemPath.h"
#include "ProductSettings.h"
#include "SystemQueries.h"

#include <QCoreApplication>

#include <exception>

namespace {

constexpr char PathSeparator = '/';
const std::string InstallPathKey =
    "Software\\" + std::string(ProductSettings::VendorName) + "\\" + std::string(ProductSettings::AppName);
const std::string InstallPathValue = "InstallPath";

std::string RegisteredInstallPath()
{
    return ReadRegistryPath(TRegistryRoot::CurrentUser, InstallPathKey, InstallPathValue);
}

std::string FirstCommandLineArgument()
{
    // Qt can give the arguments only while an application object exists.
    if (!QCoreApplication::instance())
        return {};
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.isEmpty() ? std::string() : PathFromQString(arguments.first());
}

} // namespace

std::string ExtractFileDir(const std::string& fileName)
{
    const std::size_t last = fileName.rfind(PathSeparator);
    if (last == std::string::npos)
        return {};
    // "/opt/app" gives "/opt", while "/app" gives "/" and "//app" gives "//", whose separators
    // mark a root.
    if (last > 0 && fileName[last - 1] != PathSeparator)
        return fileName.substr(0, last);
    return fileName.substr(0, last + 1);
}

std::string GetProgramDirectoryOf(const std::string& moduleName)
{
    std::string path = CanonicalPath(moduleName);
    if (path.empty()) {
        const std::string registered = RegisteredInstallPath();
        // The added separator makes ExtractFileDir return the registered directory itself rather
        // than its parent.
        path = DirectoryExists(registered) ? registered + PathSeparator : moduleName;
    }
    return ExtractFileDir(path) + PathSeparator;
}

std::string GetProgramDirectory()
{
    try {
        std::string moduleName = ExecutablePath();
        if (moduleName.empty())
            moduleName = FirstCommandLineArgument();
        return GetProgramDirectoryOf(moduleName);
    } catch (const std::exception&) {
        return GetInstallPath();
    }
}

std::string GetInstallPath()
{
    const std::string registered = RegisteredInstallPath();
    if (DirectoryExists(registered))
        return registered + PathSeparator;
    return CurrentDirectory() + PathSeparator;
}
