/*
 * Pins down the look and behaviour of the print preview window: its layout, captions in two
 * languages, keyboard order, resizing, closing, loading of a letter and the message shown without
 * a printer. Tests build a fresh form for each state they try, so nothing carries over from one
 * case to the next. Those about focus or closing show the form and make it the active window
 * before sending keys or clicks. The printer test clicks through MessageShownBy, which answers the
 * modal box that would otherwise block the test.
 */
#include "TPrintPreviewForm.h"

#include "EnvironmentOverride.h"
#include "ModalWatcher.h"
#include "PreviewFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PrintPreviewForm, HasTheDesignedLayout)
{
    // The form is examined without being shown. Focus would change the result, since Qt makes an
    // autoDefault button the default one while it has the focus.
    TPrintPreviewForm form;
    EXPECT_EQ(form.objectName(), "PrintPreviewForm");
    EXPECT_EQ(form.windowTitle(), "Print preview");
    EXPECT_EQ(form.size(), QSize(574, 403));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(45, 149, 204));
    EXPECT_EQ(form.RichEdit1->geometry(), QRect(10, 10, 554, 337));
    EXPECT_TRUE(form.RichEdit1->isReadOnly());
    EXPECT_EQ(form.RichEdit1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form.Button1->geometry(), QRect(337, 355, 108, 28));
    EXPECT_EQ(form.Button1->text(), "Print");
    EXPECT_TRUE(form.Button1->isDefault());
    EXPECT_TRUE(form.Button1->font().bold());
    EXPECT_EQ(form.Button1->font().pointSize(), 12);
    EXPECT_EQ(form.Button2->geometry(), QRect(454, 354, 108, 30));
    EXPECT_EQ(form.Button2->text(), "Cancel");
    EXPECT_FALSE(form.Button2->font().bold());
    EXPECT_EQ(form.Button3->geometry(), QRect(150, 354, 178, 30));
    EXPECT_EQ(form.Button3->text(), "Save as PDF...");
    EXPECT_EQ(form.Button3->accessibleName(), "Save as PDF");
    EXPECT_FALSE(form.Button3->font().bold());
    EXPECT_EQ(form.Button3->font().pointSize(), 12);
    // Enter presses whichever button has the focus.
    for (const QPushButton* button : {form.Button1, form.Button2, form.Button3})
        EXPECT_TRUE(button->autoDefault()) << button->objectName().toStdString();
    EXPECT_FALSE(form.Button2->isDefault());
    EXPECT_FALSE(form.Button3->isDefault());
}

// Tab walks Print, Cancel, Save as PDF, the letter and back to Print; the window opens on Print.
TEST(PrintPreviewForm, TabOrderStartsOnPrint)
{
    TPrintPreviewForm form;
    form.show();
    // Qt gives the keyboard focus only to a widget in the active window. Without this call
    // focusWidget() could be null, and the key presses below would have no target.
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    const QWidget* expected[] = {form.Button2, form.Button3, form.RichEdit1, form.Button1};
    for (const QWidget* next : expected) {
        // Each Tab goes to the widget that really has the focus, so one wrong step shows up at
        // once. The fourth press closes the circle on Button1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST(PrintPreviewForm, CaptionsInBothLanguagesFitTheirButtons)
{
    struct Captions {
        bool German;
        const char* Title;
        const char* Print;
        const char* Cancel;
        const char* Save;
        const char* SaveName;
    };
    const Captions cases[] = {
        {false, "Print preview", "Print", "Cancel", "Save as PDF...", "Save as PDF"},
        {true, "Druckvorschau - Bestellformular", "Drucken", "Abbruch", "Als PDF speichern...",
         "Als PDF speichern"},
    };
    // English is what a new form shows; only the German captions need a call.
    for (const Captions& c : cases) {
        TPrintPreviewForm form;
        if (c.German)
            form.SetGermanCaptions();
        EXPECT_EQ(form.windowTitle(), c.Title);
        EXPECT_EQ(form.Button1->text(), c.Print);
        EXPECT_EQ(form.Button2->text(), c.Cancel);
        EXPECT_EQ(form.Button3->text(), c.Save);
        EXPECT_EQ(form.Button3->accessibleName(), c.SaveName);
        // Leaves at least 8 pixels of the button's width free of text: Button2 is 108 wide, so its
        // caption may take 100, and Button3 with 178 may take 170. A longer caption or a larger
        // font has to keep to this.
        for (const QPushButton* button : {form.Button1, form.Button2, form.Button3})
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
                << button->text().toStdString();
    }
}

TEST(PrintPreviewForm, PaletteDisplaysGetTheFaceColour)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    // Up to 8 bits the window takes the system's button colour; from 15 bits on it keeps its own
    // blue. Both sides of the limit are tried, 8 and 15.
    for (const int depth : {1, 4, 8}) {
        TPrintPreviewForm form;
        form.ApplyColourDepth(depth);
        EXPECT_EQ(form.palette().color(QPalette::Window), face) << depth;
    }
    for (const int depth : {15, 16, 24, 32}) {
        TPrintPreviewForm form;
        form.ApplyColourDepth(depth);
        EXPECT_EQ(form.palette().color(QPalette::Window), QColor(45, 149, 204)) << depth;
    }
}

TEST(PrintPreviewForm, TextFollowsTheWidthAndButtonsStayInTheCorner)
{
    TPrintPreviewForm form;
    form.show();
    // The form grows from 574 by 403 to 800 by 600, that is by 226 and 197 pixels. The letter
    // gains only the width, 554 + 226 = 780, and keeps its height of 337; the buttons move by both
    // amounts and keep their size.
    form.resize(800, 600);
    // Lets pending resize events take effect before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(form.RichEdit1->geometry(), QRect(10, 10, 780, 337));
    EXPECT_EQ(form.Button1->geometry(), QRect(337 + 226, 355 + 197, 108, 28));
    EXPECT_EQ(form.Button2->geometry(), QRect(454 + 226, 354 + 197, 108, 30));
    EXPECT_EQ(form.Button3->geometry(), QRect(150 + 226, 354 + 197, 178, 30));
}

TEST(PrintPreviewForm, EscapeAndCancelCloseWithoutPrinting)
{
    for (const bool useEscape : {true, false}) {
        TPrintPreviewForm form;
        form.show();
        QApplication::setActiveWindow(&form);
        if (useEscape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        // This is the check that tells: Rejected is 0, which is also the result of a dialog that
        // was never closed, so the next line only rules out that the window was accepted.
        EXPECT_FALSE(form.isVisible()) << useEscape;
        EXPECT_EQ(form.result(), QDialog::Rejected) << useEscape;
    }
}

TEST(PrintPreviewForm, LoadsTheLetterAsRichText)
{
    TPrintPreviewForm form;
    form.LoadLetter(Fixture("wordpad-style.rtf"));
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(QString::fromUtf8("Köln, 1.2.2024\nBestellung")));
    // The cursor has to be back at the start after loading, so that the preview opens on the top
    // of the letter and not on its end.
    EXPECT_EQ(form.RichEdit1->textCursor().position(), 0);
}

// Without a printer the error box says so and the window stays open for another try.
TEST(PrintPreviewForm, NoPrinterIsAClearMessageAndTheWindowStaysOpen)
{
    TEnvironmentOverride environment;
    // Points the print system at a socket that does not exist, so no printer is found even on a
    // machine that has one. It must be set before the click on Print.
    environment.Set("CUPS_SERVER", BELMOTH_TEST_DATA_DIR "/no-such-print-server.sock");
    for (const bool german : {false, true}) {
        TPrintPreviewForm form;
        ShowFixtureLetter(form, german);
        // The text stays empty if no box opens, so the comparison also proves that the message
        // appeared.
        const QString shown = MessageShownBy([&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
        EXPECT_EQ(shown, german ? QString::fromUtf8("Es ist kein Drucker eingerichtet. Richten Sie einen "
                                                    "Standarddrucker ein und drucken Sie dann erneut.")
                                : "No printer is installed. Set up a default printer, then print again.");
        // Visible with a result of 0 means the failed attempt neither accepted nor closed the
        // window.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.result(), 0);
    }
}

} // namespace
