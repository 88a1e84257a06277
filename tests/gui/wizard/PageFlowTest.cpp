/*
 * Drives the wizard through tables of steps and checks, after each one, the page, the order
 * method, the answer method, the source the customer named and which page container is visible.
 * The steps call the wizard's click handlers directly and the window is never shown, so these
 * tests cover the order of the pages and not the input events. Separate tests cover the button
 * captions and states, and answers that outlast or bypass their own page.
 */
#include "TestWizard.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum TAction { Next, Back };

// One click and the state expected after it. A choice is made on the page being left, so its
// effect shows in the same step: RadioButton5, chosen on page 5, gives page 12 and amPostal
// together.
struct TStep {
    TAction Action;
    const char* Choose; // radio button selected before the click, or nullptr
    int Page;
    TOrderMethod Method;
    TAnswerMethod Answer;
    const char* WhereFound;
};

// The steps build on each other within one wizard, so each starts from the page that the step
// before it expects.
struct TPath {
    const char* Name;
    bool English;
    std::vector<TStep> Steps;
};

void PrintTo(const TPath& path, std::ostream* os)
{
    *os << path.Name;
}

const auto On = owOnline;
const auto Ph = owPhone;
const auto Po = owPostal;
const auto Wt = owWireTransfer;

// The way back is not always the way forward reversed: wire transfer goes 0, 11, 10 and then
// straight back to 0. In English, page 13 follows page 6 and asks about the CD. Choosing it skips
// page 5, so Back from page 12 leads to 13; without it, page 5 lies between them both ways. The
// source stays empty until page 2 is left with a choice, and going back does not clear it.
const TPath Paths[] = {
    {"Online", false, {{Next, "RadioButton1", 9, On, amEmail, ""}, {Back, nullptr, 0, On, amEmail, ""}}},
    {"Phone", true, {{Next, "RadioButton3", 7, Ph, amEmail, ""}, {Back, nullptr, 0, Ph, amEmail, ""}}},
    {"WireTransfer",
     false,
     {{Next, "RadioButton12", 11, Wt, amEmail, ""},
      {Next, nullptr, 10, Wt, amEmail, ""},
      {Back, nullptr, 0, Wt, amEmail, ""}}},
    {"PostalGerman",
     false,
     {{Next, "RadioButton2", 1, Po, amEmail, ""},
      {Next, nullptr, 11, Po, amEmail, ""},
      {Next, nullptr, 6, Po, amEmail, ""},
      {Next, nullptr, 5, Po, amEmail, ""},
      {Next, "RadioButton5", 12, Po, amPostal, ""},
      {Next, nullptr, 2, Po, amPostal, ""},
      {Next, "RadioButton19", 3, Po, amPostal, "Quorvane Newsletter"},
      {Next, nullptr, 4, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 3, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 2, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 12, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 5, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 6, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 11, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 1, Po, amPostal, "Quorvane Newsletter"},
      {Back, nullptr, 0, Po, amPostal, "Quorvane Newsletter"}}},
    {"PostalEnglishWithCd",
     true,
     {{Next, "RadioButton2", 1, Po, amEmail, ""},
      {Next, nullptr, 11, Po, amEmail, ""},
      {Next, nullptr, 6, Po, amEmail, ""},
      {Next, nullptr, 13, Po, amEmail, ""},
      {Next, "RadioButton17", 12, Po, amCD, ""},
      {Next, nullptr, 2, Po, amCD, ""},
      {Next, "RadioButton9", 3, Po, amCD, "A Friend/Relative"},
      {Next, nullptr, 4, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 3, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 2, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 12, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 13, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 6, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 11, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 1, Po, amCD, "A Friend/Relative"},
      {Back, nullptr, 0, Po, amCD, "A Friend/Relative"}}},
    {"PostalEnglishWithoutCd",
     true,
     {{Next, "RadioButton2", 1, Po, amEmail, ""},
      {Next, nullptr, 11, Po, amEmail, ""},
      {Next, nullptr, 6, Po, amEmail, ""},
      {Next, nullptr, 13, Po, amEmail, ""},
      {Next, nullptr, 5, Po, amEmail, ""},
      {Next, nullptr, 12, Po, amEmail, ""},
      {Next, nullptr, 2, Po, amEmail, ""},
      {Next, nullptr, 3, Po, amEmail, ""},
      {Next, nullptr, 4, Po, amEmail, ""},
      {Back, nullptr, 3, Po, amEmail, ""},
      {Back, nullptr, 2, Po, amEmail, ""},
      {Back, nullptr, 12, Po, amEmail, ""},
      {Back, nullptr, 5, Po, amEmail, ""},
      {Back, nullptr, 13, Po, amEmail, ""},
      {Back, nullptr, 6, Po, amEmail, ""},
      {Back, nullptr, 11, Po, amEmail, ""},
      {Back, nullptr, 1, Po, amEmail, ""},
      {Back, nullptr, 0, Po, amEmail, ""}}},
};

class PageFlowTest : public ::testing::TestWithParam<TPath> {};

TEST_P(PageFlowTest, WalksThePathForwardAndBack)
{
    const TPath& path = GetParam();
    TWizardFixture fixture(path.English);
    TTestWizard& wizard = fixture.Wizard();
    int index = 0;
    for (const TStep& step : path.Steps) {
        // Steps count from 0, so "step 4" is the fifth entry of the path.
        SCOPED_TRACE("step " + std::to_string(index++));
        // The name must be that of a radio button on the form, since the result of the search is
        // used unchecked.
        if (step.Choose)
            fixture.Form().findChild<QRadioButton*>(step.Choose)->setChecked(true);
        if (step.Action == Next)
            wizard.NextClick();
        else
            wizard.BackClick();
        EXPECT_EQ(wizard.CurrentPage, step.Page);
        EXPECT_EQ(wizard.OrderMethod, step.Method);
        EXPECT_EQ(wizard.AnswerMethod, step.Answer);
        EXPECT_EQ(wizard.WhereFound, step.WhereFound);
        const auto containers = fixture.Form().PageContainers();
        // isVisibleTo() asks whether the container would be visible if the form were. isVisible()
        // would be false for every page here, because the form is not shown.
        for (int page = 0; page < TOrderForm::PageCount; ++page)
            EXPECT_EQ(containers[page]->isVisibleTo(&fixture.Form()), page == step.Page) << "page " << page;
    }
}

// The path's name becomes part of the test's name, so names must be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(Paths, PageFlowTest, ::testing::ValuesIn(Paths),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(PageFlowButtons, FollowThePage)
{
    TWizardFixture fixture(false);
    TTestWizard& wizard = fixture.Wizard();
    TOrderForm& form = fixture.Form();
    EXPECT_FALSE(form.Button2->isEnabled());
    EXPECT_TRUE(form.Button1->isEnabled());

    wizard.ShowPage(7);
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_TRUE(form.Button2->isEnabled());
    // The handler is called directly, past the disabled button, and must still leave the wizard on
    // page 7.
    wizard.NextClick();
    EXPECT_EQ(wizard.CurrentPage, 7);

    wizard.ShowPage(4);
    EXPECT_EQ(form.Button1->text(), "Fertigstellen");
    // Leaving the last page must give the button its usual caption back.
    wizard.ShowPage(3);
    EXPECT_EQ(form.Button1->text(), "Weiter ->");
}

TEST(PageFlowButtons, FinishIsEnglishInEnglish)
{
    TWizardFixture english(true);
    english.Wizard().ShowPage(4);
    EXPECT_EQ(english.Form().Button1->text(), "Finish");
}

TEST(PageFlowWhereFound, KeepsAnEarlierAnswerWhenNoneIsSelected)
{
    TWizardFixture fixture(false);
    TTestWizard& wizard = fixture.Wizard();
    wizard.ShowPage(2);
    wizard.NextClick();
    EXPECT_EQ(wizard.WhereFound, "");
    // Set by hand to stand for a choice made before. Passing page 2 again with no button selected
    // must not overwrite it with an empty text.
    wizard.WhereFound = "earlier";
    wizard.ShowPage(2);
    wizard.NextClick();
    EXPECT_EQ(wizard.WhereFound, "earlier");
}

TEST(PageFlowWireTransfer, TakesTheCdAnswerOfTheCdPage)
{
    TWizardFixture fixture(false);
    TTestWizard& wizard = fixture.Wizard();
    // The first Next leads to page 11. RadioButton17 is then set although the wire-transfer path
    // does not show page 13, and the Next that leaves page 11 must still take amCD from it. With
    // nothing set, the same path keeps amEmail, as in the WireTransfer steps above.
    fixture.Form().RadioButton12->setChecked(true);
    wizard.NextClick();
    fixture.Form().RadioButton17->setChecked(true);
    wizard.NextClick();
    EXPECT_EQ(wizard.CurrentPage, 10);
    EXPECT_EQ(wizard.AnswerMethod, amCD);
}

} // namespace
