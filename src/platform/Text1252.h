#pragma once

#include <QString>
#include <string>

// The only crossing between the system's 1252 byte texts and Qt's Unicode strings.
// A character that code page 1252 cannot hold becomes "?".
QString ToQString(const std::string& text1252);
std::string FromQString(const QString& text);

// Texts written in the sources as UTF-8, in the system's code page.
std::string Text1252FromUtf8(const char* utf8);
