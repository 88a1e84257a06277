// The information boxes of the pages as the customer reads them: the shipped texts fit their
// boxes, and a box that does scroll shows its first line whenever its page is shown again.
#include "TestWizard.h"

#include "DesktopSession.h"
#include "WizardPages.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class InfoMemos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutes(); }
};

TEST_F(InfoMemos, EveryShippedTextFitsItsBoxWithoutAScrollBar)
{
    for (const bool english : {false, true}) {
        TWizardFixture fixture(english);
        TOrderForm& form = fixture.Form();
        form.show();
        for (int page = 0; page < TOrderForm::PageCount; ++page) {
            fixture.Wizard().ShowPage(page);
            QApplication::processEvents();
            for (QPlainTextEdit* memo : form.PageContainers()[page]->findChildren<QPlainTextEdit*>()) {
                if (!memo->isReadOnly())
                    continue;
                SCOPED_TRACE((english ? "English page " : "German page ") + std::to_string(page) + ", " +
                             memo->objectName().toStdString());
                EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
                EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
            }
        }
    }
}

// The customer scrolls the phone page's box down with the wheel, goes back a page and comes
// again: the box starts at its first line, not where it was left.
TEST_F(InfoMemos, AScrolledBoxShowsItsFirstLineWhenItsPageComesAgain)
{
    TWizardFixture fixture(true);
    TOrderForm& form = fixture.Form();
    form.show();
    fixture.Wizard().ShowPage(WizardPages::Phone);
    QPlainTextEdit* memo = form.Memo5;
    // A vendor's longer text, or a larger font, leaves the box too small for it.
    memo->resize(memo->width(), memo->height() / 2);
    QApplication::processEvents();
    QScrollBar* bar = memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int firstLineTop = memo->cursorRect(QTextCursor(memo->document())).top();
    EXPECT_GE(firstLineTop, 0);

    const QPointF inside(20, 20);
    QWheelEvent wheel(inside, memo->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo->viewport(), &wheel);
    QApplication::processEvents();
    ASSERT_GT(bar->value(), 0);
    ASSERT_LT(memo->cursorRect(QTextCursor(memo->document())).top(), 0);

    fixture.Wizard().ShowPage(WizardPages::ChooseMethod);
    fixture.Wizard().ShowPage(WizardPages::Phone);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(memo->cursorRect(QTextCursor(memo->document())).top(), firstLineTop);
}

} // namespace
