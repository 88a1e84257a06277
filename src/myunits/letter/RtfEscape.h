#pragma once

#include <QStringList>

#include <string>

// Text as rich text that shows it unchanged: "\", "{" and "}" escaped, bytes above 127
// written as \'hh, tabs as \tab; other control characters cannot be shown.

// The system's own 1252 text.
std::string RtfText(const std::string& text1252);
// The customer's text, every character kept: one that code page 1252 cannot hold is written
// as \uN followed by its nearest 1252 character, which readers without Unicode show instead.
std::string RtfText(const QString& text);

// Lines of a memo as rich text, with a line break between them.
std::string RtfLines(const QStringList& lines);
