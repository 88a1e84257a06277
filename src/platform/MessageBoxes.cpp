#include "MessageBoxes.h"

#include "CopyableTextBox.h"
#include "FatalMessage.h"
#include "Text1252.h"

#include <QApplication>
#include <QMessageBox>

namespace {

std::string errorBoxCaption;

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text, const std::string& caption)
{
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, parent);
    // Messages carry file names and customer text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowFatalBox(const std::string& text, const std::string& caption)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ShowWarningBox(nullptr, text, caption);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

} // namespace

void ShowErrorBox(QWidget* parent, const std::string& message)
{
    ShowBox(parent, QMessageBox::Critical, message, errorBoxCaption);
}

void ShowErrorBoxWithCopyableText(QWidget* parent, const std::string& message, const std::string& copyable)
{
    TCopyableTextBox box(parent, ToQString(errorBoxCaption), ToQString(message), ToQString(copyable));
    box.exec();
}

void SetErrorBoxCaption(const std::string& caption)
{
    errorBoxCaption = caption;
}

void ShowWarningBox(QWidget* parent, const std::string& text, const std::string& caption)
{
    ShowBox(parent, QMessageBox::Warning, text, caption);
}

void InstallGuiFatalMessages()
{
    SetFatalMessageHandler(&ShowFatalBox);
}
