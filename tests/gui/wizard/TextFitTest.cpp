#include "TestWizard.h"

#include "DesktopSession.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TLanguagePage {
    bool English;
    int Page;
};

std::string Name(const TLanguagePage& page)
{
    return std::string(page.English ? "English" : "German") + std::to_string(page.Page);
}

// Test listings name the page, not its bytes.
void PrintTo(const TLanguagePage& page, std::ostream* out)
{
    *out << Name(page);
}

class TextFitTest : public ::testing::TestWithParam<TLanguagePage> {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutes(); }
};

// Every text of a page must show whole in the designed geometry: no label cut off at its
// bottom, no radio button caption cut at its right edge, no read-only memo left empty.
TEST_P(TextFitTest, EveryTextOfThePageShowsWhole)
{
    TWizardFixture fixture(GetParam().English);
    fixture.Wizard().ShowPage(GetParam().Page);
    TOrderForm& form = fixture.Form();
    form.show();
    QApplication::processEvents();
    QWidget* page = form.PageContainers()[GetParam().Page];
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&form) || label->text().isEmpty())
            continue;
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_LE(needed, label->height() + 1)
            << label->objectName().toStdString() << ": " << label->text().toStdString();
        if (!label->wordWrap()) {
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        }
    }
    // A read-only memo gets its text only when its page is shown: none may stay empty then.
    for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>()) {
        if (memo->isReadOnly()) {
            EXPECT_FALSE(memo->toPlainText().isEmpty()) << memo->objectName().toStdString();
        }
    }
    for (QRadioButton* radio : page->findChildren<QRadioButton*>()) {
        if (!radio->isVisibleTo(&form))
            continue;
        EXPECT_LE(radio->sizeHint().width(), radio->width())
            << radio->objectName().toStdString() << ": " << radio->text().toStdString();
    }
    if (const char* dir = std::getenv("BELMOTH_SCREENSHOT_DIR")) {
        const QString name = QString("page%1-%2.png")
                                 .arg(GetParam().Page, 2, 10, QChar('0'))
                                 .arg(GetParam().English ? "en" : "de");
        form.grab().save(QDir(dir).filePath(name));
    }
}

std::vector<TLanguagePage> AllPages()
{
    std::vector<TLanguagePage> pages;
    for (const bool english : {false, true})
        for (int page = 0; page < TOrderForm::PageCount; ++page)
            pages.push_back({english, page});
    return pages;
}

INSTANTIATE_TEST_SUITE_P(Pages, TextFitTest, ::testing::ValuesIn(AllPages()),
                         [](const auto& param) { return Name(param.param); });

} // namespace
