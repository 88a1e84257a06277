/*
 * Runs the order wizard in German and in English and compares the texts its window shows with
 * whole sentences or with their ends. TWizardFixture gives each test a form and a wizard that work
 * together; its flag picks the language, true for English. The tests set their inputs first, then
 * call ShowPage and only then read the widgets, because the memos and the payment question are
 * filled for the page being shown. The last test also writes files into the program directory and
 * follows their effect on the order id and the shown address.
 */
#include "TestWizard.h"

#include "LineFile.h"
#include "Text1252.h"
#include "WidgetText.h"

#include "ProductSettings.h"
#include "WizardPages.h"

#include <gtest/gtest.h>

namespace {

// The result holds one byte per character, which is why the expected literals spell an umlaut as a
// single escape such as \xfc.
std::string Text(const QLabel* label)
{
    return FromQString(label->text());
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test has to come first: for a text shorter than the end, the unsigned subtraction
    // would wrap round and compare would throw std::out_of_range instead of the answer being
    // false.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PageTexts, GermanTextsCarryTheProductsValues)
{
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    EXPECT_EQ(FromQString(form.windowTitle()), "Belmoth Bestellassistent");
    // The literal is split after \xfc because a hex escape takes in every hex digit that follows,
    // so the c of "ck" would become part of the number. The same holds for \xdf before "end" and
    // \xf6 before "chte".
    EXPECT_EQ(Caption(form.Button2), "<- Zur\xfc"
                                     "ck");
    EXPECT_EQ(Text(form.Label16),
              "Dieser Assistent begleitet Sie zur Ihrer Belmoth Bestellung. Bitte w\xe4hlen Sie "
              "per Mausklick aus den folgenden Bestellmethoden Ihre bevorzugte aus, und klicken "
              "Sie anschlie\xdf"
              "end den mit \"Weiter\" beschrifteten Knopf.");
    EXPECT_EQ(Text(form.Label17),
              "Falls Sie eine Frage zum Bestellvorgang haben, kontaktieren Sie uns bitte per "
              "Email unter " +
                  std::string(ProductSettings::SalesEmail));
    EXPECT_EQ(Caption(form.RadioButton19), "Quorvane Newsletter");
    EXPECT_EQ(Caption(form.RadioButton17), "Ja, ich m\xf6"
                                           "chte Belmoth zus\xe4"
                                           "tzlich auf CD erhalten (zzgl. 8.95 Euro)");
    // The shipped vendor file's nouns keep the sentences as they were written for a game.
    EXPECT_EQ(Text(form.Label14), "Sie erhalten eine Freischaltcode, der die Testversion des Spiels in eine "
                                  "Vollversion verwandelt. Daher sollten Sie die Shareware-Version nicht "
                                  "l\xf6schen.");
    EXPECT_EQ(Text(form.Label1), "M\xf6"
                                 "chten Sie zus\xe4tzlich zum Freischaltcode f\xfcr die Vollversion auch "
                                 "Belmoth in der neusten Version auf einer CD erhalten? Das empfiehlt sich, "
                                 "wenn Sie keinen Internetzugang haben, das Programm nicht herunterladen "
                                 "k\xf6nnen oder eine Sicherungskopie des Spiels besitzen m\xf6"
                                 "chten.");
    EXPECT_FALSE(form.Button7->isVisibleTo(&form));
    // The page must be shown before Memo9 is read. Only the end is compared, so the wording before
    // the address may change, but nothing may follow the address.
    fixture.Wizard().ShowPage(WizardPages::OnlineOrder);
    EXPECT_TRUE(EndsWith(MemoText(form.Memo9), "\r\n" + std::string(ProductSettings::OrderPage)));
    // The first break of the online paragraphs shows as an empty line.
    fixture.Wizard().ShowPage(WizardPages::OnlineIntro);
    EXPECT_NE(MemoText(form.Memo6)
                  .find("(24 Stunden pro Tag/7Tage die Woche).\r\n\r\nBelmoth kostet bei "
                        "Onlinebestellung $14.95(US) pro Lizenz"),
              std::string::npos);
    fixture.Wizard().ShowPage(WizardPages::WireTransferOrder);
    EXPECT_TRUE(
        EndsWith(MemoText(form.Memo4), std::string(ProductSettings::WireTransferPageShown) +
                                           "\r\n\r\nBei Problemen oder Fragen wenden Sie sich bitte an " +
                                           std::string(ProductSettings::SalesEmail) + "."));
    // The order id is the file tag and the tracking id joined by a blank, as in "abc 7" below.
    // With neither present, just the blank remains.
    EXPECT_EQ(fixture.Wizard().OrderId, " ");
}

TEST(PageTexts, EnglishTextsHideTheWireTransferChoice)
{
    TWizardFixture fixture(true);
    TOrderForm& form = fixture.Form();
    EXPECT_EQ(FromQString(form.windowTitle()), "Belmoth Order Wizard");
    // The choice and Label27 go together: in English the button is hidden and the label must be
    // empty, or its text would stand there alone.
    EXPECT_FALSE(form.RadioButton12->isVisibleTo(&form));
    EXPECT_EQ(Text(form.Label27), "");
    EXPECT_EQ(Caption(form.RadioButton19), "Quorvane Newsletter");
    EXPECT_EQ(Caption(form.RadioButton17), "Yes, I want the additional CD ($8.95(US) or 8.95 Euro air mail "
                                           "shipping apply.)");
    EXPECT_EQ(Text(form.Label1),
              "Would you like to receive the latest version of Belmoth on a CD in addition "
              "to your unlock code? This is recommended if you have no Internet access, "
              "cannot download the program or would like a backup copy. Please choose:");
    fixture.Wizard().ShowPage(WizardPages::OnlineOrder);
    EXPECT_TRUE(EndsWith(MemoText(form.Memo9), "address:\r\n\r\n" + std::string(ProductSettings::OrderPage)));
    // Hiding the choice does not take the page away: ShowPage still reaches it and fills Memo4,
    // here compared as a whole.
    fixture.Wizard().ShowPage(WizardPages::WireTransferOrder);
    EXPECT_EQ(MemoText(form.Memo4),
              "Please click the button below to proceed to our Order page for wire transfer "
              "payments. If the button should not work, you can as well open your browser "
              "and enter the following address:\r\n" +
                  std::string(ProductSettings::WireTransferPageShown));
}

TEST(PageTexts, TotalsFollowTheLicenceCountAndTheCd)
{
    TWizardFixture fixture(true);
    TTestWizard& wizard = fixture.Wizard();
    // Three licences cost 14.95 + 2 * 9.95 = 34.85 dollars or 15 + 2 * 10 = 35 Euro. The CD adds
    // 8.95 to either sum, giving 43.8 and 43.95.
    fixture.Form().CSpinEdit1->setValue(3);
    wizard.AnswerMethod = amCD;
    wizard.ShowPage(12);
    EXPECT_EQ(Text(fixture.Form().Label20),
              "The order fee is $43.8(US) or 43.95 Euro. How would you like to submit your payment?");
    wizard.AnswerMethod = amPostal;
    // The page is shown again so that the question is built from the new method; without the CD
    // the 8.95 drops out of both sums.
    wizard.ShowPage(12);
    EXPECT_EQ(Text(fixture.Form().Label20),
              "The order fee is $34.85(US) or 35 Euro. How would you like to submit your payment?");
}

TEST(PageTexts, GermanTotalIsInEuros)
{
    TWizardFixture german(false);
    german.Form().CSpinEdit1->setValue(3);
    // AnswerMethod is left as the wizard starts with it, and the total of 35 Euro carries no CD
    // charge.
    german.Wizard().ShowPage(12);
    EXPECT_EQ(Text(german.Form().Label20), "Wie m\xf6"
                                           "chten Sie Ihre Zahlung von insgesamt 35 Euro vornehmen?");
}

TEST(PageTexts, AffiliateFilesChangeTheShownAddressAndTheOrderId)
{
    TWizardFixture fixture(false);
    // Only the text between the filetag marks counts: the x, the y and the line break around it
    // must not reach the order id.
    SaveFileBytes(fixture.ProgramDir() + "/tag", "x<filetag>abc</filetag>y\r\n");
    SaveFileBytes(fixture.ProgramDir() + "/affiliate",
                  "<AffiliateParameterOverrider s_manualgermanordersite=\"www.partner.example/order\" "
                  "s_trackingid=\"7\"/>");
    // Both files were written after the fixture had built its wizard, so it is restarted before
    // the order id is read. No page change is needed for that first reading.
    fixture.Restart(false);
    EXPECT_EQ(fixture.Wizard().OrderId, "abc 7");
    fixture.Wizard().ShowPage(WizardPages::OnlineOrder);
    EXPECT_TRUE(EndsWith(MemoText(fixture.Form().Memo9), "\r\nwww.partner.example/order"));

    // A changed file takes effect at the next page change; an emptied site restores the default.
    SaveFileBytes(fixture.ProgramDir() + "/affiliate",
                  "<AffiliateParameterOverrider s_manualgermanordersite=\"\" s_trackingid=\"8\"/>");
    fixture.Wizard().ShowPage(9);
    // Only the tracking id half changes; the tag read earlier stays in front of it.
    EXPECT_EQ(fixture.Wizard().OrderId, "abc 8");
    EXPECT_TRUE(EndsWith(MemoText(fixture.Form().Memo9), "\r\n" + std::string(ProductSettings::OrderPage)));

    // A damaged file changes nothing.
    SaveFileBytes(fixture.ProgramDir() + "/affiliate", "<AffiliateParameterOverrider s_trackingid=\"9\"");
    // The element lacks its closing "/>", so the 9 is not taken over. The id keeps the 8 of the
    // last good reading and does not fall back to a bare tag.
    fixture.Wizard().ShowPage(9);
    EXPECT_EQ(fixture.Wizard().OrderId, "abc 8");
}

} // namespace
