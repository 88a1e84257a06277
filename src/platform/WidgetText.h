#pragma once

#include <QStringList>

#include <string>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The system's 1252 texts on controls. Captions show exactly as given: never rich text,
// and an "&" is a character, not a mnemonic marker.

void SetCaption(QLabel* label, const std::string& text);
void SetCaption(QAbstractButton* button, const std::string& text);
void SetCaption(QGroupBox* box, const std::string& text);
void SetWindowCaption(QWidget* window, const std::string& text);
std::string Caption(const QAbstractButton* button);

// A memo's whole text. Every CR LF, lone CR and lone LF starts a new line.
void SetMemoText(QPlainTextEdit* memo, const std::string& text);
// What the customer typed reaches the order only as TypedText.h allows: a memo's lines are
// split at every kind of line break, with no control character in them.

// What the customer typed, lines separated by CR LF.
std::string MemoText(const QPlainTextEdit* memo);
// The same for readers outside the system that take 1252 bytes only: a character the code
// page cannot hold becomes its nearest 1252 character, not "?".
std::string MemoTextNearest1252(const QPlainTextEdit* memo);
// What the customer typed, every visible character kept, as its lines; a line break at the end starts
// no further line.
QStringList MemoLines(const QPlainTextEdit* memo);

// Makes the field turn every line break and control character that reaches it into a blank.
void KeepOneLine(QLineEdit* edit);
// A one-line field's text, every character kept but line breaks and control characters.
QString TypedLine(const QLineEdit* edit);
std::string EditText(const QLineEdit* edit);
