#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

// An error box whose message ends in a text the reader is to copy, such as an address to type
// into a browser. The text stands whole in a read-only field of its own that wraps it anywhere,
// since an address has no blanks to wrap at; it opens selected, ready for Ctrl+C. The message
// above it can be selected as well.
class TCopyableTextBox : public QDialog {
    Q_OBJECT

public:
    TCopyableTextBox(QWidget* parent, const QString& caption, const QString& message,
                     const QString& copyable);

    QString Message() const;
    QString CopyableText() const;

    QLabel* MessageLabel;
    QTextEdit* CopyableField;
    QDialogButtonBox* Buttons;
};
