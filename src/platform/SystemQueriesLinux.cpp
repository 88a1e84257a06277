/*
 * Resolves the running executable through /proc and encodes Qt paths as file name bytes.
 */
#include "SystemQueries.h"

#include "FileSystemPath.h"

#include <QFile>

std::string ExecutablePath()
{
    return CanonicalPath("/proc/self/exe");
}

std::string PathFromQString(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
