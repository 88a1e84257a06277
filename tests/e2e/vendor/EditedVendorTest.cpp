// Built only in a build from the edited vendor file of EditedVendorBuildTest.cmake: what that
// file says must reach the letter and the page texts exactly.
#include "DecimalSeparatorScope.h"
#include "LetterVendor.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "RtfReader.h"
#include "TestWizard.h"
#include "Text1252.h"
#include "WidgetText.h"
#include "WizardPages.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Fills the template of the given language with just the language and the vendor set, then reads
// the RTF back as plain text, so that the tests compare visible characters and not RTF escapes
// such as those for umlauts.
QString PrintedLetter(bool english)
{
    TOrderLetterValues values;
    values.IsEnglish = english;
    values.Vendor = LetterVendorFromSettings(english);
    const std::string rtf = FillOrderLetter(
        JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + (english ? "/ofeng.rtf" : "/ofde.rtf"))),
        values);
    QTextDocument document;
    ReadRtf(rtf, document);
    return document.toPlainText();
}

TEST(EditedVendor, ReachesTheLettersVendorBlock)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        const QString letter = PrintedLetter(english);
        for (const char* text : {"Müller & Söhne Software GmbH", "Schönbrunner Straße 12", "8010 Graz",
                                 "AT61 1904 3002 3457 3201", "BKAUATWW", "Steiermärkische Sparkasse"})
            EXPECT_TRUE(letter.contains(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(letter.contains(english ? "Austria" : QString::fromUtf8("Österreich")));
        // Finding the edited texts is not enough: a leftover of this name elsewhere in the letter
        // fails here.
        EXPECT_FALSE(letter.contains("Quorvane"));
    }
}

TEST(EditedVendor, ReachesThePageTextsWithItsPrices)
{
    // The prices expected below are written with a point, so the separator is fixed before the
    // wizard is built.
    const TDecimalSeparatorScope separator('.');
    TWizardFixture german(false);
    TTestWizard& wizard = german.Wizard();
    EXPECT_EQ(
        wizard.GetPostalAddress(false),
        Text1252FromUtf8("Müller & Söhne Software GmbH\r\nJürgen Müller\r\nSchönbrunner Straße 12\r\n8010 "
                         "Graz\r\nÖsterreich"));
    EXPECT_EQ(wizard.CalculatePricing(1, pcEuro, false), "19.9 Euro");
    // Three licences with the CD: 19.90 + 2 * 12.50 + 5 = 49.90, and the last zero is not printed.
    EXPECT_EQ(wizard.CalculatePricing(3, pcEuro, true), "49.9 Euro");
    // In dollars the licences make 21.95 + 2 * 14.95 = 51.85, and the CD adds 6.50.
    EXPECT_EQ(wizard.CalculatePricing(3, pcDollar, true), "$58.35(US)");
    // 12.50 instead of 19.90 is 37% off; 14.95 instead of 21.95 is 31% off.
    EXPECT_EQ(
        wizard.GetDiscountText(false),
        Text1252FromUtf8("Bestellen Sie mehr als eine Lizenz auf einmal um einen Rabatt von 37% auf die "
                         "zusätzlichen Lizenzen zu erhalten!"));
    // The saving is 7 / 21.95 = 31.9%, so the expected 31% means that the fraction is cut off, not
    // rounded.
    EXPECT_EQ(wizard.GetDiscountText(true), "Purchase more than one license at the same time to receive a "
                                            "discount of 31% for each subsequent license!");

    TOrderForm& form = german.Form();
    EXPECT_EQ(Caption(form.RadioButton19), "Muellersoft Newsletter");
    EXPECT_EQ(Caption(form.RadioButton17),
              Text1252FromUtf8("Ja, ich möchte Zählwerk zusätzlich auf CD erhalten (zzgl. 5 Euro)"));
    wizard.ShowPage(WizardPages::OnlineIntro);
    EXPECT_NE(MemoText(form.Memo6)
                  .find(Text1252FromUtf8("Zählwerk kostet bei Onlinebestellung $21.95(US) pro Lizenz")),
              std::string::npos);
    form.CSpinEdit1->setValue(3);
    // Without the CD the three licences come to 19.90 + 2 * 12.50 = 44.90, which is 5 less than
    // the price with the CD above.
    wizard.ShowPage(12);
    EXPECT_EQ(FromQString(form.Label20->text()),
              Text1252FromUtf8("Wie möchten Sie Ihre Zahlung von insgesamt 44.9 Euro vornehmen?"));
}

} // namespace
