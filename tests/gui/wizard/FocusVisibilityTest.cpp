#include "TestWizard.h"

#include "Contrast.h"
#include "TPrintPreviewForm.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// How far around a control its focus indicator is looked for.
constexpr int Reach = 4;
// The contrast a pixel must change by to count as part of the indicator.
constexpr double VisibleChange = 3.0;

struct TIndicator {
    // Pixels that changed by the needed contrast.
    int Area = 0;
    // The fewest such pixels in a row across any of the four sides, through the side's middle.
    int Thickness = 0;
};

QImage Render(QWidget* control)
{
    QApplication::processEvents();
    const QRect around = control->geometry().adjusted(-Reach, -Reach, Reach, Reach);
    return control->parentWidget()->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
}

int LongestRun(const std::vector<bool>& changed)
{
    int longest = 0;
    int run = 0;
    for (const bool pixel : changed) {
        run = pixel ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The control rendered without and with the focus, compared pixel by pixel, as the measure of a
// focus indicator that can be seen: the area and the thickness of what changed visibly.
TIndicator MeasureFocusIndicator(QWidget* control)
{
    control->clearFocus();
    const QImage unfocused = Render(control);
    control->setFocus(Qt::TabFocusReason);
    const QImage focused = Render(control);
    EXPECT_TRUE(control->hasFocus());
    const auto changed = [&](int x, int y) {
        return ContrastRatio(unfocused.pixelColor(x, y), focused.pixelColor(x, y)) >= VisibleChange;
    };
    TIndicator indicator;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            indicator.Area += changed(x, y) ? 1 : 0;
    const int w = control->width();
    const int h = control->height();
    const int middleX = Reach + w / 2;
    const int middleY = Reach + h / 2;
    // Across each edge, from Reach pixels outside to Reach pixels inside.
    std::vector<std::vector<bool>> sides(4);
    for (int step = 0; step < 2 * Reach; ++step) {
        sides[0].push_back(changed(step, middleY));
        sides[1].push_back(changed(w + step, middleY));
        sides[2].push_back(changed(middleX, step));
        sides[3].push_back(changed(middleX, h + step));
    }
    indicator.Thickness = 2 * Reach;
    for (const auto& side : sides)
        indicator.Thickness = std::min(indicator.Thickness, LongestRun(side));
    return indicator;
}

// The focus indicator must enclose the control at least two pixels thick, like a two-pixel
// outline of it, and every pixel of it must differ from the unfocused look by 3:1.
void ExpectVisibleFocus(QWidget* control)
{
    SCOPED_TRACE(control->objectName().toStdString());
    const TIndicator indicator = MeasureFocusIndicator(control);
    const int outlineArea = 4 * (control->width() + control->height()) - 16;
    EXPECT_GE(indicator.Area, outlineArea);
    EXPECT_GE(indicator.Thickness, 2);
}

bool TakesTheFocus(const QWidget* control, const QWidget* window)
{
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && control->focusProxy() == nullptr &&
           control->isEnabled() && control->isVisibleTo(window);
}

void ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

struct TFocusCase {
    bool English;
    bool LowColour;
};

std::string CaseName(const ::testing::TestParamInfo<TFocusCase>& info)
{
    return std::string(info.param.English ? "English" : "German") +
           (info.param.LowColour ? "LowColour" : "FullColour");
}

class FocusVisibility : public ::testing::TestWithParam<TFocusCase> {};

// Every control of every page that the customer can tab to, the buttons below the pages included.
TEST_P(FocusVisibility, EveryFocusableControlOfTheWizardShowsItsFocus)
{
    const TFocusCase& c = GetParam();
    TWizardFixture fixture(c.English);
    TOrderForm& form = fixture.Form();
    if (c.LowColour)
        form.ApplyColourDepth(8);
    ShowActive(form);
    std::vector<std::string> kinds;
    for (int page = 0; page < TOrderForm::PageCount; ++page) {
        fixture.Wizard().ShowPage(page);
        SCOPED_TRACE("page " + std::to_string(page));
        QWidget* container = form.PageContainers()[page];
        QList<QWidget*> controls = container->findChildren<QWidget*>();
        controls.prepend(container);
        if (page == 1)
            controls << form.Button2 << form.Button1 << form.Button3;
        for (QWidget* control : controls) {
            if (!TakesTheFocus(control, &form))
                continue;
            kinds.push_back(control->metaObject()->className());
            ExpectVisibleFocus(control);
        }
    }
    for (const char* kind : {"QPushButton", "QRadioButton", "QLineEdit", "QPlainTextEdit", "TCSpinEdit"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
}

TEST_P(FocusVisibility, EveryControlOfThePrintPreviewShowsItsFocus)
{
    const TFocusCase& c = GetParam();
    TPrintPreviewForm preview;
    if (!c.English)
        preview.SetGermanCaptions();
    if (c.LowColour)
        preview.ApplyColourDepth(8);
    ShowActive(preview);
    int controls = 0;
    for (QWidget* control : preview.findChildren<QWidget*>()) {
        if (!TakesTheFocus(control, &preview))
            continue;
        ++controls;
        ExpectVisibleFocus(control);
    }
    EXPECT_GE(controls, 3);
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusVisibility,
                         ::testing::Values(TFocusCase{false, false}, TFocusCase{false, true},
                                           TFocusCase{true, false}, TFocusCase{true, true}),
                         CaseName);

// The focus marking is chosen by this measure of contrast; its fixed points.
TEST(ContrastRatio, FollowsTheRelativeLuminanceOfSrgb)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(20, 105, 156), QColor(20, 105, 156)), 1.0);
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor(20, 105, 156)), 5.948, 0.001);
    EXPECT_NEAR(ContrastRatio(Qt::black, QColor(45, 149, 204)), 6.282, 0.001);
    EXPECT_NEAR(RelativeLuminance(QColor(128, 128, 128)), 0.2158605, 1e-6);
}

} // namespace
