#include "TestWizard.h"

#include "AffiliateTool.h"
#include "CopyableTextBox.h"
#include "EditionBrowserFailureText.h"
#include "LanguageQueries.h"
#include "LineFile.h"
#include "ModalWatcher.h"
#include "RecordingBrowser.h"
#include "StandInOpener.h"
#include "TGlobalBlowFish.h"
#include "Text1252.h"
#include "tabstractidata.h"

#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

// The customer's road through the real window, clicked and typed as a customer does, to the
// addresses the real desktop opener hands to the browser. The expected addresses are written
// out as the vendor's and the affiliate's scripts receive them.

namespace {

using TCalls = std::vector<TRecordingBrowser::TCall>;

constexpr char GermanCardOrderWithoutAnswers[] =
    "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2Eexample%2F"
    "german%2Fgames%2Fbelmoth%2Fcreditcard%2Ehtml&Referrer=%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%"
    "20%2D";

class OnlineOrderEndToEnd : public ::testing::Test {
protected:
    void Start(bool english)
    {
        Fixture.Restart(english);
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    }

    TOrderForm& Form() { return Fixture.Form(); }
    int Page() { return Fixture.Wizard().CurrentPage; }

    void Write(const std::string& name, const std::string& bytes)
    {
        SaveFileBytes(Fixture.ProgramDir() + "/" + name, bytes);
    }

    // The affiliate's file as the vendor's tool makes it from the affiliate's plain document.
    void WriteWithAffiliateTool(const std::string& document)
    {
        const std::string plainFile = Fixture.ProgramDir() + "/affiliate-plain.xml";
        SaveFileBytes(plainFile, document);
        std::ostringstream encrypted;
        std::ostringstream errors;
        ASSERT_EQ(RunAffiliateTool({"encrypt", plainFile}, encrypted, errors), 0) << errors.str();
        ASSERT_EQ(encrypted.str().rfind("enc10", 0), 0u);
        Write("affiliate", encrypted.str());
    }

    static void Click(QPushButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A radio button takes a click on its indicator.
    static void Choose(QRadioButton* choice)
    {
        QStyleOptionButton option;
        option.initFrom(choice);
        const QRect indicator =
            choice->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, choice);
        QTest::mouseClick(choice, Qt::LeftButton, {}, indicator.center());
        ASSERT_TRUE(choice->isChecked()) << choice->objectName().toStdString();
    }

    void ClickUntilPage(QPushButton* button, int page)
    {
        for (int click = 0; click < TOrderForm::PageCount && Page() != page; ++click)
            Click(button);
        ASSERT_EQ(Page(), page);
    }

    // Lines typed one after the other, each but the last ended with the Return key.
    static void Type(QPlainTextEdit* memo, const std::vector<QString>& lines)
    {
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            TypeCharacters(memo, lines[line]);
        }
    }

    // QtTest has keys for ASCII only: a letter such as "ü" comes as its key with the letter as text.
    static void TypeCharacters(QWidget* widget, const QString& text)
    {
        for (const QChar character : text) {
            if (character.unicode() < 0x80)
                QTest::keyClick(widget, character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()),
                                    QString(character), Qt::NoModifier);
        }
    }

    // A customer who starts a postal order, answers the where-found and comments pages and then
    // goes back to the first page to order online after all.
    void AnswerOnThePostalRoadAndReturn(QRadioButton* whereFound, const std::vector<QString>& additionalInfo,
                                        const std::vector<QString>& suggestions)
    {
        Choose(Form().RadioButton2);
        ClickUntilPage(Form().Button1, 2);
        Choose(whereFound);
        Type(Form().Memo2, additionalInfo);
        Click(Form().Button1);
        ASSERT_EQ(Page(), 3);
        Type(Form().Memo3, suggestions);
        ClickUntilPage(Form().Button2, 0);
    }

    void GoToCardOrderPage()
    {
        Choose(Form().RadioButton1);
        Click(Form().Button1);
        ASSERT_EQ(Page(), 9);
    }

    // The launcher's cipher, which the tool and the wizard's loading of encrypted files use.
    TGlobalBlowFish Cipher;
    TRecordingBrowser Browser;
    TWizardFixture Fixture;
};

TEST_F(OnlineOrderEndToEnd, GermanCardOrderWithoutAnswers)
{
    Start(false);
    GoToCardOrderPage();
    EXPECT_FALSE(Form().Button7->isVisible());
    Click(Form().Button1);
    EXPECT_EQ(Page(), 9);
    Browser.ExpectOpened({GermanCardOrderWithoutAnswers});
}

TEST_F(OnlineOrderEndToEnd, GermanCardOrderKeepsTheCustomersAmpersandsInsideTheirValues)
{
    Start(false);
    AnswerOnThePostalRoadAndReturn(Form().RadioButton7, {"Tom & Jerry, Heft 3/2024"},
                                   {QString::fromUtf8("Gut & günstig!"), "a=b?"});
    GoToCardOrderPage();
    Click(Form().Button1);
    Browser.ExpectOpened(
        {"https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2E"
         "example%2Fgerman%2Fgames%2Fbelmoth%2Fcreditcard%2Ehtml&Referrer=%20%0D%0A%3AWF%3E%20"
         "Suchmaschine%0D%0A%3AAI%3E%20Tom%20%26%20Jerry%2C%20Heft%203%2F2024%0D%0A%3ASU%20%2D"
         "Gut%20%26%20g%FCnstig%21%0D%0Aa%3Db%3F"});
}

TEST_F(OnlineOrderEndToEnd, GermanWireTransferOrderOfThreeLicencesWithTagAndTrackingId)
{
    Write("tag", "Partner\r\n<filetag>abc</filetag>\r\n");
    WriteWithAffiliateTool("<AffiliateParameterOverrider s_trackingid=\"7\"/>");
    Start(false);
    Choose(Form().RadioButton12);
    Click(Form().Button1);
    ASSERT_EQ(Page(), 11);
    QTest::keyClick(Form().CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form().CSpinEdit1, "3");
    Click(Form().Button1);
    ASSERT_EQ(Page(), 10);
    Click(Form().Button1);
    Click(Form().Button6);
    EXPECT_EQ(Page(), 10);
    const std::string form =
        "https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth&lic=3&lang=german"
        "&orderid=abc%207";
    Browser.ExpectOpened({form, form});
}

TEST_F(OnlineOrderEndToEnd, AffiliateSiteReceivesTheInfoBlockAtBothMarkers)
{
    const std::string site = "https://partner.example/order?first=<IDATA>&second=<IDATA>";
    Write("tag", "<filetag>abc</filetag>");
    WriteWithAffiliateTool("<AffiliateParameterOverrider s_germanordersite=\"" + site +
                           "\" s_englishordersite=\"" + site + "\" s_trackingid=\"7\"/>");
    Start(false);
    AnswerOnThePostalRoadAndReturn(Form().RadioButton8, {"PC & Spiele 5/24"}, {"Danke"});
    GoToCardOrderPage();
    Click(Form().Button1);
    const std::string block =
        "abc%207%0D%0A%3AWhere%20Found%3E%20Cover%2DCD%20eines%20Computermagazins%2D%0D%0A%"
        "3AAdditionalInfo%3E%20%2D%20PC%20%26%20Spiele%205%2F24%2D%0D%0A%3ASuggestions%20%2D%"
        "20Danke";
    Browser.ExpectOpened({"https://partner.example/order?first=" + block + "&second=" + block});
}

TEST_F(OnlineOrderEndToEnd, AffiliateSiteThatIsNoWebAddressIsNotOpened)
{
    Start(false);
    GoToCardOrderPage();
    QStringList shown;
    ModalWatcher<TCopyableTextBox> boxes([&shown](TCopyableTextBox& box) {
        shown << box.CopyableText();
        box.accept();
    });
    for (const std::string site :
         {"file:///etc/passwd?d=<IDATA>", "/usr/bin/xterm", "xterm -e sh", "javascript:alert(1)//?d=<IDATA>",
          " https://partner.example/?d=<IDATA>"}) {
        Write("affiliate", "<AffiliateParameterOverrider s_germanordersite=\"" + site +
                               "\" s_englishordersite=\"" + site + "\"/>");
        Click(Form().Button1);
        EXPECT_EQ(Page(), 9);
    }
    // Each refused site leaves the customer with the message, as a browser that does not start.
    EXPECT_EQ(shown.size(), 5);
    Write("affiliate", "<AffiliateParameterOverrider s_germanordersite=\"HTTPS://partner.example/ok\" "
                       "s_englishordersite=\"HTTPS://partner.example/ok\"/>");
    Click(Form().Button1);
    // Time enough for a refused address to show up had it been handed over.
    EXPECT_EQ(Browser.WaitForCalls(2, std::chrono::seconds(2)), TCalls{{"HTTPS://partner.example/ok"}});
}

TEST_F(OnlineOrderEndToEnd, EnglishCardOrderByNextAndByTheOrderButton)
{
    Start(true);
    AnswerOnThePostalRoadAndReturn(Form().RadioButton7, {"Tom & Jerry"}, {"Great!"});
    GoToCardOrderPage();
    Click(Form().Button7);
    Click(Form().Button1);
    EXPECT_EQ(Page(), 9);
    const std::string order =
        "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2Eexample%2F"
        "german%2Fgames%2Fbelmoth%2Fcreditcard%2Ehtml&Referrer=%20%0D%0A%3AWF%3E%20Internet%20Search%"
        "20Engine%0D%0A%"
        "3AAI%3E%20Tom%20%26%20Jerry%0D%0A%3ASU%20%2DGreat%21";
    Browser.ExpectOpened({order, order});
}

// A desktop without a working browser: the customer is told the address to type in.
TEST_F(OnlineOrderEndToEnd, GermanCardOrderWithoutABrowserShowsTheAddressToTypeIn)
{
    Start(false);
    GoToCardOrderPage();
    const TStandInOpener opener("exit 1");
    QStringList shown;
    ModalWatcher<TCopyableTextBox> boxes([&shown](TCopyableTextBox& box) {
        shown << box.Message() << box.CopyableText();
        box.accept();
    });
    Click(Form().Button1);
    EXPECT_EQ(shown, QStringList({ToQString(EditionBrowserFailureText()), GermanCardOrderWithoutAnswers}));
    EXPECT_EQ(Page(), 9);
    EXPECT_TRUE(Browser.Calls().empty());
}

} // namespace
