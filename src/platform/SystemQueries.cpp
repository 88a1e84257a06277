/*
 * Answers questions about the current folder, stored user settings, the screen and the locale's
 * date and number forms. Both setting readers share one lookup and differ only in how the QString
 * becomes bytes: code page 1252 for a text, the file system's form for a path. Both public date
 * functions pass a locale to one formatter, which widens the year, makes the digits Latin and
 * falls back to ISO order when a character would be lost.
 */
#include "SystemQueries.h"

#include "FileSystemPath.h"
#include "Text1252.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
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
    // A missing key gives an invalid variant; the caller gets the same empty text as for a stored
    // empty value.
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return value.toString();
}

} // namespace

std::string CurrentDirectory()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : PathBytes(path);
}

bool DirectoryExists(const std::string& path)
{
    // With an error code, is_directory() answers false instead of throwing when the path cannot be
    // examined.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(NativePath(path), error);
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

int ScreenColorDepth()
{
    // The cast gives null without an application object and also for a plain QCoreApplication,
    // which has no screens.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 24;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

namespace {

// The letter's date is a 1252 text: a digit of another script becomes its Latin digit.
QString WithLatinDigits(QString text)
{
    for (QChar& c : text)
        if (c.isDigit())
            c = QChar('0' + c.digitValue());
    return text;
}

// FromQString() turns what the code page lacks into "?", so the round trip changes such a text,
// while a genuine "?" survives it.
bool FitsCodePage1252(const QString& text)
{
    return ToQString(FromQString(text)) == text;
}

// A business letter carries the full year.
QString WithFourDigitYear(QString format)
{
    // The look-arounds match exactly two: "dd.MM.yy" becomes "dd.MM.yyyy", while "yyyy" stays as
    // it is.
    static const QRegularExpression twoDigitYear("(?<!y)yy(?!y)");
    return format.replace(twoDigitYear, "yyyy");
}

std::string ShortDateText(const QLocale& locale)
{
    const QDate today = QDate::currentDate();
    const QString text =
        WithLatinDigits(locale.toString(today, WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat))));
    return FromQString(FitsCodePage1252(text) ? text : today.toString(Qt::ISODate));
}

} // namespace

std::string ShortDateText()
{
    return ShortDateText(QLocale());
}

std::string GermanShortDateText()
{
    return ShortDateText(QLocale(QLocale::German, QLocale::Germany));
}

char LocaleDecimalSeparator()
{
    return QLocale().decimalPoint() == "," ? ',' : '.';
}
