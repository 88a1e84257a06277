#pragma once

#include <QString>

#include <string>

// Questions to the operating system and the desktop. Texts are the system's 1252 bytes;
// paths are the file system's own bytes and never pass through the text conversion.

// Canonical path of the running executable (on Windows its long form), or empty when it cannot
// be determined.
std::string ExecutablePath();
std::string CurrentDirectory();
bool DirectoryExists(const std::string& path);

// One string value from the user's settings store (organisation, application, key);
// empty when it does not exist.
std::string ReadUserSetting(const std::string& organisation, const std::string& application,
                            const std::string& key);
// The same value taken as a path: in the file system's bytes.
std::string ReadUserSettingPath(const std::string& organisation, const std::string& application,
                                const std::string& key);

// A path Qt hands over, such as a command-line argument, in the file system's bytes.
std::string PathFromQString(const QString& path);

// Bits per pixel of the screen that shows the application; 24 when no screen is known.
int ScreenColorDepth();

// Today's date in the short date format of the user's locale (Qt's default locale, which
// is the system's unless a program pins another), with a four-digit year and Latin digits;
// in ISO order (2026-12-16) where the locale's format needs characters outside code page 1252.
std::string ShortDateText();

// Today's date as a German letter writes it, whatever the user's locale: 19.12.2026.
std::string GermanShortDateText();

// The decimal separator of the user's locale as the number texts write it: "," where the
// locale has ",", else ".".
char LocaleDecimalSeparator();
