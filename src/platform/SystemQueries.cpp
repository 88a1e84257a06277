#include "SystemQueries.h"

#include "Text1252.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>

#include <filesystem>
#include <system_error>

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        return {};
    return FromQString(QString::fromStdString(path.string()));
}

std::string CurrentDirectory()
{
    return FromQString(QDir::currentPath());
}

bool DirectoryExists(const std::string& path)
{
    return !path.empty() && QFileInfo(ToQString(path)).isDir();
}

std::string ReadUserSetting(const std::string& organisation, const std::string& application,
                            const std::string& key)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, ToQString(organisation),
                             ToQString(application));
    const QVariant value = settings.value(ToQString(key));
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return FromQString(value.toString());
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
