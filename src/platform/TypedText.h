#pragma once

#include <QString>
#include <QStringList>

// What the customer typed or pasted, as every reader of the order may safely take it: the
// letter, its codes and the online addresses. Readers split lines at any of many breaks (CR,
// LF, VT, FF, the file, group and record separators, NEL, the line and paragraph separators),
// and control characters (C0, DEL, C1) show nothing or upset a reader, so no such character
// passes except as the line break of a memo.

bool IsLineBreak(QChar character);
bool IsControlCharacter(QChar character);

// The text of a one-line field: every line break (CR LF counting as one) and every control
// character becomes a blank, so that pasted lines stay words apart.
QString OneLineText(QStringView text);

// The lines of a memo's text, split at every line break (CR LF counting as one); in a line a
// tab becomes a blank and other control characters are removed. A text that ends in a line
// break ends in an empty line.
QStringList TextLines(QStringView text);

// The text with every line break and control character removed, for identifiers that a file
// supplies.
QString WithoutControlCharacters(QStringView text);
