#pragma once

#include <QString>
#include <optional>
#include <string>

// The only crossing between the system's 1252 byte texts and Qt's Unicode strings.
// A character that code page 1252 cannot hold becomes "?".
QString ToQString(const std::string& text1252);
std::string FromQString(const QString& text);

// Texts written in the sources as UTF-8, in the system's code page.
std::string Text1252FromUtf8(const char* utf8);

// The code page's byte for one character, or nothing when the code page cannot hold it.
std::optional<char> Byte1252(char32_t character);

// The nearest the code page comes to a character: the character itself, else its base letter
// ("Ş" -> "S", "ł" -> "l"), else "?".
char Nearest1252(char32_t character);

// Text for readers outside the system that take 1252 bytes only: every character becomes its
// nearest 1252 character, so a name keeps its letters.
std::string FromQStringNearest(const QString& text);
