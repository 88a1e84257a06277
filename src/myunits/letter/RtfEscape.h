#pragma once

#include <QStringList>

#include <string>

// Text as rich text that shows it unchanged: "\", "{" and "}" escaped, bytes above 127
// written as \'hh, tabs as \tab; other control characters cannot be shown.

// The system's own 1252 text.
std::string RtfText(const std::string& text1252);
// The customer's text as one line (see OneLineText), every other character kept: one that
// code page 1252 cannot hold is written as \uN followed by its nearest 1252 character, which
// readers without Unicode show instead.
std::string RtfText(const QString& text);

// Lines of a memo as rich text, with a line break between them and wherever a line holds a
// line break of any kind; other control characters are left out (see TextLines).
std::string RtfLines(const QStringList& lines);
