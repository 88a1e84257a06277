#pragma once

#include <string>

class QWidget;

// The standard error box of an event handler that failed: the message, an OK button, and
// the caption set for it once at start-up (the application's title).
void ShowErrorBox(QWidget* parent, const std::string& message);
void SetErrorBoxCaption(const std::string& caption);
// The same box for a message that ends in a text to copy, such as an address: the text shows
// whole in a field of its own, selected, ready to be copied.
void ShowErrorBoxWithCopyableText(QWidget* parent, const std::string& message, const std::string& copyable);

// A modal box with a caption, a text, a warning icon and an OK button.
void ShowWarningBox(QWidget* parent, const std::string& text, const std::string& caption);

// Routes the fatal programming-error reports into warning boxes while a QApplication exists.
void InstallGuiFatalMessages();
