#pragma once

#include "ModalWatcher.h"
#include "TestWizard.h"

#include "LineFile.h"
#include "TPrintPreviewForm.h"

#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// The real wizard window of a postal order, driven by clicks and typing as a customer does.
class PostalWizardDriver : public ::testing::Test {
protected:
    // The program directory as installed: the shipped templates and an affiliate's tag.
    void Start(bool english)
    {
        for (const char* name : {"ofde.rtf", "ofeng.rtf"})
            ASSERT_TRUE(QFile::copy(QString(BELMOTH_TEMPLATE_DIR) + "/" + name,
                                    QString::fromStdString(Fixture.ProgramDir()) + "/" + name));
        SaveLines(Fixture.ProgramDir() + "/tag", {"<filetag>T42</filetag>"});
        Fixture.Restart(english);
        Form().show();
        QApplication::processEvents();
    }

    TOrderForm& Form() { return Fixture.Form(); }

    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    void Next() { Click(Form().Button1); }

    // Types as a keyboard does, one key event a character; Enter starts a new line.
    static void Type(QWidget* widget, const char* utf8)
    {
        for (const QChar c : QString::fromUtf8(utf8)) {
            if (c == '\n')
                QTest::keyClick(widget, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    void TypeLicences(int licences)
    {
        Form().CSpinEdit1->setFocus();
        QTest::keyClick(Form().CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form().CSpinEdit1, QString::number(licences));
    }

    void TypeCustomer()
    {
        Type(Form().Edit1, "Jürgen");
        Type(Form().Edit2, "Weiß \\{Groß}");
        Type(Form().Memo1, "Grüner Weg 5\nHinterhaus");
        Type(Form().Edit6, "50667");
        Type(Form().Edit5, "Köln");
        Type(Form().Edit7, "Deutschland");
    }

    // Finish, then Save as PDF to path as soon as the preview shows; any message on the way is a
    // failure. True when the PDF is there.
    bool FinishAndSaveAsPdf(const QString& path)
    {
        QStringList errors;
        ModalWatcher<QMessageBox> boxes([&](QMessageBox& box) {
            errors << box.text();
            box.accept();
        });
        ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
            window.SetSaveFileChooser(
                [&](QWidget*, const QString&, const QString&, const QString&) { return path; });
            Click(window.Button3);
        });
        Next();
        EXPECT_EQ(preview.Shown(), 1);
        EXPECT_EQ(preview.LeftOpen(), 0) << "Save as PDF did not close the preview";
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(path)) << "no PDF saved";
        return QFile::exists(path);
    }

    TWizardFixture Fixture;
};
