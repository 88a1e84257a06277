// The standard save dialog as the German edition's customer meets it: Qt's own dialog with Qt's
// German texts, a name typed without an extension saved as PDF, the question before a file is
// replaced asked about the name that is written.
#include "TPrintPreviewForm.h"

#include "EnvironmentOverride.h"
#include "ModalWatcher.h"
#include "QtTranslations.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What a label, button or menu entry reads, without its shortcut marks and shortcut keys.
QString Shown(QString text)
{
    return text.section('\t', 0, 0).remove('&').trimmed();
}

QStringList TextsOf(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible())
            texts << Shown(label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << Shown(button->text());
    return texts;
}

QStringList EntriesOf(QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            entries << Shown(action->text());
    return entries;
}

class GermanSaveDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany)));
    }

    GermanSaveDialog()
    {
        Environment.Set("HOME", QFile::encodeName(Home.path()).toStdString());
        Form.SetGermanCaptions();
        Form.LoadLetter(std::string(BELMOTH_TEST_DATA_DIR) + "/rtf/wordpad-style.rtf");
        Form.show();
    }

    // Types the name into the dialog's name field and presses its Save button.
    static void SaveAs(QFileDialog& dialog, const QString& name)
    {
        auto* nameField = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        nameField->clear();
        QTest::keyClicks(nameField, name);
        QMetaObject::invokeMethod(&dialog, "accept");
    }

    QTemporaryDir Home;
    TEnvironmentOverride Environment;
    TPrintPreviewForm Form;
};

TEST_F(GermanSaveDialog, SpeaksGermanThroughout)
{
    QStringList texts;
    ModalWatcher<QFileDialog> dialogs([&texts](QFileDialog& dialog) {
        texts = TextsOf(dialog);
        dialog.reject();
    });
    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    ASSERT_EQ(dialogs.Shown(), 1);
    EXPECT_TRUE(texts.contains("Speichern")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Abbrechen")) << texts.join(" | ").toStdString();
    for (const char* english :
         {"Look in:", "File name:", "Files of type:", "Save", "Cancel", "Open", "Detail View", "List View",
          "Back", "Forward", "Parent Directory", "Create New Folder"})
        EXPECT_FALSE(texts.contains(english)) << english << " in " << texts.join(" | ").toStdString();
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(GermanSaveDialog, ANameWithoutExtensionIsSavedAsPdfAndItsReplacementAsked)
{
    ModalWatcher<QFileDialog> firstSave([](QFileDialog& dialog) { SaveAs(dialog, "Brief"); });
    QTest::mouseClick(Form.Button3, Qt::LeftButton);
    const QString written = Home.filePath("Brief.pdf");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(Home.filePath("Brief")));
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    const QDateTime firstWritten = QFileInfo(written).lastModified();

    // The same name again: the question names the file that would be replaced; No keeps it.
    Form.show();
    QStringList questions;
    ModalWatcher<QMessageBox> answers([&questions](QMessageBox& question) {
        questions << question.text() << TextsOf(question);
        if (QAbstractButton* no = question.button(QMessageBox::No))
            no->click();
    });
    ModalWatcher<QFileDialog> secondSave([](QFileDialog& dialog) {
        SaveAs(dialog, "Brief");
        if (dialog.isVisible())
            dialog.reject();
    });
    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    ASSERT_FALSE(questions.isEmpty()) << "no question before replacing Brief.pdf";
    EXPECT_TRUE(questions[0].contains("Brief.pdf")) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains("existiert bereits")) << questions[0].toStdString();
    EXPECT_TRUE(questions.contains("Nein")) << questions.join(" | ").toStdString();
    EXPECT_EQ(QFileInfo(written).lastModified(), firstWritten);
    EXPECT_TRUE(Form.isVisible());
}

// The edits' and memos' context menus, as the customer opens them with the right mouse button.
TEST_F(GermanSaveDialog, ContextMenusOfEditsAreGerman)
{
    QLineEdit edit("Anna");
    QPlainTextEdit memo("Markt 1");
    const std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    const std::unique_ptr<QMenu> memoMenu(memo.createStandardContextMenu());
    for (QMenu* menu : {editMenu.get(), memoMenu.get()}) {
        const QStringList entries = EntriesOf(*menu);
        for (const char* german : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Alles auswählen"})
            EXPECT_TRUE(entries.contains(QString::fromUtf8(german)))
                << german << " missing in " << entries.join(" | ").toStdString();
        for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
            EXPECT_FALSE(entries.contains(english)) << english;
    }
}

} // namespace
