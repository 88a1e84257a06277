#include "FilledLetterFile.h"

#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "ProductSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateMode = S_IRWXU;

// A directory is ours alone when it is a real directory (not a link), we own it and no one
// else may write it.
bool IsPrivateDirectory(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool MakeDirectory(const QByteArray& path)
{
    return ::mkdir(path.constData(), PrivateMode) == 0 || errno == EEXIST;
}

// ~/.cache/<vendor>/<product>, each missing level created for the user alone.
QByteArray UserCacheDirectory()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        return {};
    const QByteArray base = QFile::encodeName(QDir::cleanPath(cache));
    const QByteArray vendor =
        base + '/' + QByteArray(ProductSettings::VendorName.data(), ProductSettings::VendorName.size());
    const QByteArray product =
        vendor + '/' + QByteArray(ProductSettings::AppName.data(), ProductSettings::AppName.size());
    QDir().mkpath(cache);
    if (!MakeDirectory(vendor) || !MakeDirectory(product) || !IsPrivateDirectory(product))
        return {};
    return product;
}

// A fresh directory with an unpredictable name, made for the user alone.
QByteArray TemporaryDirectory()
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/belmoth-letter-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

std::string CreateFilledLetterDirectory()
{
    QByteArray directory = UserCacheDirectory();
    if (directory.isEmpty())
        directory = TemporaryDirectory();
    return directory.toStdString();
}

} // namespace

std::string FilledLetterDirectory()
{
    static const std::string directory = CreateFilledLetterDirectory();
    return directory;
}

std::string FilledLetterPath(const std::string& templatePath)
{
    const std::size_t separator = templatePath.find_last_of('/');
    std::string name = separator == std::string::npos ? templatePath : templatePath.substr(separator + 1);
    name = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "tmp";
    const std::string directory = FilledLetterDirectory();
    return directory.empty() ? name : directory + "/" + name;
}

std::string WriteOrderLetter(const std::string& templatePath, const TOrderLetterValues& values)
{
    const std::string templateText = JoinLines(LoadLines(templatePath));
    const std::string letterPath = FilledLetterPath(templatePath);
    SaveLines(letterPath, SplitLines(FillOrderLetter(templateText, values)));
    return letterPath;
}
