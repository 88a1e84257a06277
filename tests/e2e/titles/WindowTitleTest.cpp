#include "ApplicationSetup.h"
#include "ModalWatcher.h"
#include "TestWizard.h"

#include "MessageBoxes.h"
#include "TPrintPreviewForm.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The title bar's text as a window manager reads it: the window's _NET_WM_NAME on the X server.
std::string TitleBarText(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return "(window not shown)";
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), "-notype", "_NET_WM_NAME"});
    if (!xprop.waitForFinished(10000))
        return "(xprop did not answer)";
    const QString answer = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    static const QRegularExpression property("^_NET_WM_NAME = \"(.*)\"$");
    const QRegularExpressionMatch match = property.match(answer);
    return (match.hasMatch() ? match.captured(1) : "(" + answer + ")").toStdString();
}

class WindowTitles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        SetUpApplication();
        for (const char* name : {"ofde.rtf", "ofeng.rtf"})
            ASSERT_TRUE(QFile::copy(QString(BELMOTH_TEMPLATE_DIR) + "/" + name,
                                    QString::fromStdString(Fixture.ProgramDir()) + "/" + name));
        Fixture.Restart(English());
        Form().show();
    }

    bool English() const { return GetParam(); }
    TOrderForm& Form() { return Fixture.Form(); }

    // A postal order filled in as a customer does, up to the page whose Next is Finish.
    void GoToTheLastPostalPage()
    {
        QTest::mouseClick(Form().RadioButton2, Qt::LeftButton, {},
                          QPoint(8, Form().RadioButton2->height() / 2));
        for (int step = 0; step < 12 && Fixture.Wizard().CurrentPage != 4; ++step) {
            if (Fixture.Wizard().CurrentPage == 6) {
                QTest::keyClicks(Form().Edit1, "Anna");
                QTest::keyClicks(Form().Edit2, "Berg");
                QTest::keyClicks(Form().Edit3, "anna@example.org");
                QTest::keyClicks(Form().Edit5, "Bonn");
                QTest::keyClicks(Form().Edit6, "53111");
                QTest::keyClicks(Form().Edit7, "Deutschland");
                QTest::keyClicks(Form().Memo1, "Markt 1");
            }
            if (Fixture.Wizard().CurrentPage == 2)
                Form().RadioButton6->click();
            Form().Button1->click();
        }
        ASSERT_EQ(Fixture.Wizard().CurrentPage, 4);
    }

    TWizardFixture Fixture;
};

TEST_P(WindowTitles, TheWizardWindowReadsItsCaption)
{
    const std::string caption = English() ? "Belmoth Order Wizard" : "Belmoth Bestellassistent";
    EXPECT_EQ(Form().windowTitle().toStdString(), caption);
    EXPECT_EQ(TitleBarText(Form()), caption);
}

TEST_P(WindowTitles, ThePreviewOpenedByFinishReadsItsCaption)
{
    GoToTheLastPostalPage();
    QStringList errors;
    ModalWatcher<QMessageBox> boxes([&](QMessageBox& box) {
        errors << box.text();
        box.accept();
    });
    std::string title;
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        title = TitleBarText(window);
        window.reject();
    });
    Form().Button1->click();

    EXPECT_EQ(preview.Shown(), 1) << errors.join('\n').toStdString();
    EXPECT_EQ(title, English() ? "Print preview" : "Druckvorschau - Bestellformular");
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTitles, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "English" : "German"; });

// Message boxes keep the caption they are given: the error box the application's title, a
// fatal report its own caption.
TEST(MessageBoxTitles, ReadTheirCaptionAlone)
{
    SetUpApplication();
    std::vector<std::string> titles;
    ModalWatcher<QMessageBox> boxes([&](QMessageBox& box) {
        titles.push_back(TitleBarText(box));
        box.accept();
    });
    ShowErrorBox(nullptr, "The printer is out of paper.");
    ShowWarningBox(nullptr, "A second singleton", "Fatal Error");
    EXPECT_EQ(titles, std::vector<std::string>({"Belmoth", "Fatal Error"}));
}

} // namespace
