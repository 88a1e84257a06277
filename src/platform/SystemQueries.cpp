#include "SystemQueries.h"

#include "Text1252.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>

#include <filesystem>
#include <system_error>

namespace {

QString UserSettingText(const std::string& organisation, const std::string& application,
                        const std::string& key)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, ToQString(organisation),
                             ToQString(application));
    const QVariant value = settings.value(ToQString(key));
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return value.toString();
}

} // namespace

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        return {};
    return path.native();
}

std::string CurrentDirectory()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : path.native();
}

bool DirectoryExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string ReadUserSetting(const std::string& organisation, const std::string& application,
                            const std::string& key)
{
    return FromQString(UserSettingText(organisation, application, key));
}

std::string ReadUserSettingPath(const std::string& organisation, const std::string& application,
                                const std::string& key)
{
    return PathFromQString(UserSettingText(organisation, application, key));
}

std::string PathFromQString(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

int ScreenColorDepth()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 24;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

std::string ShortDateText()
{
    return FromQString(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

char LocaleDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 ? FromQString(separator)[0] : '.';
}
