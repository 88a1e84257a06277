/*
 * Checks which address the order wizard hands to the browser when a customer orders by card or by
 * wire transfer. Most tests put a tag file or an affiliate file into the program directory,
 * restart the wizard on them, step to page 9 or 10 and click on. The recording browser's list is
 * then compared as a whole; it grows through a test and outlives restarts, so later expectations
 * repeat the earlier addresses. Two tests put a missing or failing opener in place and answer the
 * box that follows through ModalWatcher, which must exist before the click because the click
 * blocks until the box closes. The last two pin down how letters, line breaks and control
 * characters are encoded.
 */
#include "TestWizard.h"

#include "CopyableTextBox.h"
#include "EditionBrowserFailureText.h"
#include "LanguageQueries.h"
#include "LineFile.h"
#include "ModalWatcher.h"
#include "RecordingBrowser.h"
#include "StandInOpener.h"
#include "TGlobalBlowFish.h"
#include "Text1252.h"
#include "WidgetText.h"
#include "tabstractidata.h"

#include "ProductSettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The order page travels percent-encoded inside the query, dots included (%2E). The text after
// Referrer= is the order id, then the answers; the id is the tag, a blank and the tracking id, so
// with neither file it is still one blank, sent as %20.
constexpr char DefaultCardOrderStart[] =
    "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2Eexample%2F"
    "german%2Fgames%2Fbelmoth%2Fcreditcard%2Ehtml&Referrer=";
// The answers every card order of the table carries: the where-found answer, "Heft 7" and "Prima".
constexpr char DefaultCardOrderAnswers[] =
    "%0D%0A%3AWF%3E%20Suchmaschine%0D%0A%3AAI%3E%20Heft%207%0D%0A%3ASU%20%2DPrima";
// A partner's site gets longer labels and other dashes than the default page. Decoded, this reads
// CR LF ":Where Found> Suchmaschine-", CR LF ":AdditionalInfo> - Heft 7-", CR LF ":Suggestions -
// Prima". The literal is split inside a %20; the compiler joins the halves again, so neither may
// be edited alone.
constexpr char InfoBlockAnswers[] =
    "%0D%0A%3AWhere%20Found%3E%20Suchmaschine%2D%0D%0A%3AAdditionalInfo%3E%20%2D%"
    "20Heft%207%2D%0D%0A%3ASuggestions%20%2D%20Prima";

// The affiliate's site is chosen by the process's language, not by the wizard's: the key of
// the site that counts here, and of the one that does not.
std::string SiteKey()
{
    // Any language code other than the German one counts as English here, so exactly one of the
    // two keys applies in whatever locale the tests run.
    return GetLanguageCode() == GermanLanguageCode ? "s_germanordersite" : "s_englishordersite";
}

// Has to stay the exact opposite of SiteKey(): tests write both keys into one file and rely on
// this one being ignored.
std::string OtherSiteKey()
{
    return GetLanguageCode() == GermanLanguageCode ? "s_englishordersite" : "s_germanordersite";
}

// Holds one wizard together with the files it reads and the browser it opens. Members are built
// from top to bottom and destroyed in reverse, so the cipher and the browser are there before the
// wizard starts and outlast it; reordering them would break that.
class OnlineOrderTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        SaveFileBytes(Fixture.ProgramDir() + "/" + name, bytes);
    }

    // An encrypted file is the marker "enc10" followed by the cipher text; a file without that
    // marker is written through Write() and read as plain text. The key has to be the product's
    // own, or the wizard ignores the file.
    void WriteEncrypted(const std::string& name, const std::string& document)
    {
        Write(name, "enc10" + Cipher.Encrypt(document, std::string(ProductSettings::AffiliateKey())));
    }

    // Removing a file that does not exist is no error for std::filesystem::remove, so this also
    // works before anything was written.
    void RemoveFiles()
    {
        std::filesystem::remove(Fixture.ProgramDir() + "/tag");
        std::filesystem::remove(Fixture.ProgramDir() + "/affiliate");
    }

    TTestWizard& Wizard() { return Fixture.Wizard(); }
    TOrderForm& Form() { return Fixture.Form(); }

    // The radio button is set before the click because Next picks the following page from it. A
    // failed assertion here leaves only this helper, not the calling test, which then carries on
    // from the wrong page and reports further failures.
    void GoToCardOrderPage()
    {
        Form().RadioButton1->setChecked(true);
        Wizard().ShowPage(0);
        Wizard().NextClick();
        ASSERT_EQ(Wizard().CurrentPage, 9);
    }

    // Call this after Restart() and before the click that sends the order. The where-found answer
    // is set on the wizard itself, the two others through their memos.
    void GiveAnswers()
    {
        Wizard().WhereFound = "Suchmaschine";
        SetMemoText(Form().Memo2, "Heft 7");
        SetMemoText(Form().Memo3, "Prima");
    }

    // Encrypted affiliate files are read with the process's cipher, which the launcher creates
    // before the wizard and destroys after it.
    TGlobalBlowFish Cipher;
    TRecordingBrowser Browser;
    TWizardFixture Fixture{false};
};

TEST_F(OnlineOrderTest, CardOrderFollowsTheFilesInTheProgramDirectory)
{
    // The marker stands in the address twice, so the expected address proves that every occurrence
    // is replaced, not just the first. The rest of the site's address, "&second=" included, is
    // passed on without being encoded again.
    const std::string partnerSite = "https://partner.example/de?first=<IDATA>&second=<IDATA>";
    const std::string partnerDocument = "<AffiliateParameterOverrider " + SiteKey() + "=\"" + partnerSite +
                                        "\" s_trackingid=\"7\" " + OtherSiteKey() +
                                        "=\"https://other.example/?d=<IDATA>\"/>";
    const std::string partnerAddress = std::string("https://partner.example/de?first=abc%207") +
                                       InfoBlockAnswers + "&second=abc%207" + InfoBlockAnswers;
    // An empty Tag or Affiliate means that the file does not exist. Encrypted without an Affiliate
    // is the special row KeyOfAnotherProduct: a file encrypted under a foreign key, which must
    // count as no file. A damaged affiliate file likewise falls back to the default page but
    // leaves the tag in force, hence "abc%20". The marker is case-sensitive: <idata> is kept and
    // merely encoded as %3Cidata%3E.
    const struct {
        const char* Name;
        std::optional<std::string> Tag;
        std::optional<std::string> Affiliate;
        bool Encrypted;
        std::string Opened;
    } cases[] = {
        {"NoFiles", {}, {}, false, std::string(DefaultCardOrderStart) + "%20" + DefaultCardOrderAnswers},
        {"TagOnly",
         "<filetag>abc</filetag>",
         {},
         false,
         std::string(DefaultCardOrderStart) + "abc%20" + DefaultCardOrderAnswers},
        {"TrackingIdOnly",
         {},
         "<AffiliateParameterOverrider s_trackingid=\"7\"/>",
         true,
         std::string(DefaultCardOrderStart) + "%207" + DefaultCardOrderAnswers},
        {"PlainPartnerSite", "<filetag>abc</filetag>", partnerDocument, false, partnerAddress},
        {"EncryptedPartnerSite", "<filetag>abc</filetag>", partnerDocument, true, partnerAddress},
        {"MarkerInOtherCaseStays",
         {},
         "<AffiliateParameterOverrider " + SiteKey() +
             "=\"https://partner.example/de?d=<idata>&e=<IData>\"/>",
         false,
         "https://partner.example/de?d=%3Cidata%3E&e=%3CIData%3E"},
        {"SiteWithoutMarker",
         {},
         "<AffiliateParameterOverrider " + SiteKey() + "=\"https://partner.example/de\"/>",
         true,
         "https://partner.example/de"},
        {"OnlyTheOtherLanguagesSite",
         {},
         "<AffiliateParameterOverrider " + OtherSiteKey() + "=\"https://other.example/?d=<IDATA>\"/>",
         false,
         std::string(DefaultCardOrderStart) + "%20" + DefaultCardOrderAnswers},
        {"DamagedFile", "<filetag>abc</filetag>",
         "<AffiliateParameterOverrider " + SiteKey() +
             "=\"https://partner.example/de\"><child/>"
             "</AffiliateParameterOverrider>",
         false, std::string(DefaultCardOrderStart) + "abc%20" + DefaultCardOrderAnswers},
        {"KeyOfAnotherProduct",
         {},
         {},
         true,
         std::string(DefaultCardOrderStart) + "%20" + DefaultCardOrderAnswers},
    };
    // Collects the expected addresses of the rows so far, since the browser is never reset between
    // rows: after the third row it must have been given exactly three.
    std::vector<std::string> opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this a row would inherit the files of the row before it; TrackingIdOnly, for
        // instance, would still see the tag "abc" of TagOnly.
        RemoveFiles();
        if (c.Tag)
            Write("tag", *c.Tag);
        // The order of the branches matters: the last one is reached only when a row has no
        // document of its own but asks for encryption, and then writes the partner's document
        // under the wrong key.
        if (c.Affiliate && c.Encrypted)
            WriteEncrypted("affiliate", *c.Affiliate);
        else if (c.Affiliate)
            Write("affiliate", *c.Affiliate);
        else if (c.Encrypted)
            Write("affiliate", "enc10" + Cipher.Encrypt(partnerDocument, "AnotherProductsKey0123456789"));
        // The restart has to follow the writing of the files, because the tag is read only when
        // the wizard starts.
        Fixture.Restart(false);
        GoToCardOrderPage();
        GiveAnswers();
        Wizard().NextClick();
        // Ordering does not turn the page: page 9 is still open after Next, so the customer can
        // order again.
        EXPECT_EQ(Wizard().CurrentPage, 9);
        opened.push_back(c.Opened);
        Browser.ExpectOpened(opened);
    }
}

TEST_F(OnlineOrderTest, ChangedAffiliateFileRedirectsAtOnceAndChangesTheOrderIdAtTheNextPageChange)
{
    Write("tag", "<filetag>abc</filetag>");
    WriteEncrypted("affiliate", "<AffiliateParameterOverrider s_trackingid=\"7\"/>");
    Fixture.Restart(false);
    GoToCardOrderPage();
    GiveAnswers();
    EXPECT_EQ(Wizard().OrderId, "abc 7");

    // The file changes while page 9 is open. The click below reads the new site from it, yet sends
    // the order id worked out when the page was entered: the address is the partner's, but ends in
    // "abc 7" and not "abc 8".
    WriteEncrypted("affiliate", "<AffiliateParameterOverrider s_trackingid=\"8\" " + SiteKey() +
                                    "=\"https://partner.example/de?d=<IDATA>\" "
                                    "s_manualgermanordersite=\"www.partner.example/de\" "
                                    "s_manualenglishordersite=\"www.partner.example/en\"/>");
    Wizard().NextClick();
    const std::string oldIdAddress = std::string("https://partner.example/de?d=abc%207") + InfoBlockAnswers;
    Browser.ExpectOpened({oldIdAddress});
    EXPECT_EQ(Wizard().OrderId, "abc 7");

    // Showing the page again, even the same one, works out the order id anew from the changed
    // file.
    Wizard().ShowPage(9);
    EXPECT_EQ(Wizard().OrderId, "abc 8");
    const std::string shown = MemoText(Form().Memo9);
    // The last line of the memo is the address for ordering by hand. The German wizard shows the
    // German one whatever the process's language is, unlike the site chosen by SiteKey(). A memo
    // without any CR LF would make substr throw, which also fails the test.
    EXPECT_EQ(shown.substr(shown.rfind("\r\n")), "\r\nwww.partner.example/de");
    Wizard().NextClick();
    Browser.ExpectOpened(
        {oldIdAddress, std::string("https://partner.example/de?d=abc%208") + InfoBlockAnswers});

    // The tag is read once, when the wizard starts.
    Write("tag", "<filetag>xyz</filetag>");
    Wizard().ShowPage(9);
    EXPECT_EQ(Wizard().OrderId, "abc 8");
}

TEST_F(OnlineOrderTest, OrderPageFollowsTheWizardsLanguageAndButton7OrdersInEnglish)
{
    // English comes last on purpose, as the clicks after the loop need the English wizard. The
    // order pages are set again after each restart, before page 9 is reached.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        Fixture.Restart(english);
        Wizard().GermanOrderPage = "https://www.quorvane.example/german/order.html";
        Wizard().EnglishOrderPage = "https://www.quorvane.example/english/order.html";
        GoToCardOrderPage();
        EXPECT_EQ(Form().Button7->isVisibleTo(&Form()), english);
    }
    // The English wizard is open now: Next and the order button send the same order.
    const std::string englishOrder =
        "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2Eexample%2F"
        "english%2Forder%2Ehtml&Referrer=%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D";
    Form().Button7->click();
    Wizard().NextClick();
    Browser.ExpectOpened({englishOrder, englishOrder});

    // A German wizard with its own order page must send "german%2Forder%2Ehtml". The two English
    // orders stay at the head of the expected list because the browser remembers them across the
    // restart.
    Fixture.Restart(false);
    Wizard().GermanOrderPage = "https://www.quorvane.example/german/order.html";
    GoToCardOrderPage();
    Wizard().NextClick();
    Browser.ExpectOpened(
        {englishOrder, englishOrder,
         "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage=https%3A%2F%2Fwww%2Equorvane%2E"
         "example%2Fgerman%2Forder%2Ehtml&Referrer=%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D"});
}

TEST_F(OnlineOrderTest, AffiliateSiteIsChosenByTheProcessLanguageNotByTheWizards)
{
    Write("affiliate", "<AffiliateParameterOverrider " + SiteKey() +
                           "=\"https://partner.example/mine?d=<IDATA>\" " + OtherSiteKey() +
                           "=\"https://partner.example/other?d=<IDATA>\" s_trackingid=\"7\"/>");
    // Both wizard languages run against the same file. If the wizard's language decided, one pass
    // would open the "other" site and the two addresses below would differ.
    for (const bool english : {false, true}) {
        Fixture.Restart(english);
        GoToCardOrderPage();
        Wizard().NextClick();
    }
    // With no answers given the labels and dashes are still sent. The order id is a blank and "7",
    // as there is a tracking id but no tag, hence "%207" right after the equals sign.
    const std::string mine = "https://partner.example/mine?d=%207%0D%0A%3AWhere%20Found%3E%20%2D%0D%0A%3A"
                             "AdditionalInfo%3E%20%2D%20%2D%0D%0A%3ASuggestions%20%2D%20";
    Browser.ExpectOpened({mine, mine});
}

TEST_F(OnlineOrderTest, WireTransferAddressIsBuiltOnLeavingTheLicencePage)
{
    const std::string form = "https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth";
    Write("tag", "<filetag>abc</filetag>");
    WriteEncrypted("affiliate", "<AffiliateParameterOverrider s_trackingid=\"7\"/>");
    Fixture.Restart(false);
    // These two choices lead to page 11, where the number of licences is asked, instead of page 9,
    // and set the delivery to CD.
    Form().RadioButton12->setChecked(true);
    Form().RadioButton17->setChecked(true);
    Wizard().NextClick();
    ASSERT_EQ(Wizard().CurrentPage, 11);
    Form().CSpinEdit1->setValue(3);
    Wizard().NextClick();
    ASSERT_EQ(Wizard().CurrentPage, 10);
    EXPECT_EQ(Wizard().AnswerMethod, amCD);
    // The stored address keeps the blank in the order id as it is; it becomes %20 only on the way
    // to the browser, as the expected address further down shows.
    EXPECT_EQ(Wizard().WireTransferUrl, form + "&lic=3&lang=german&orderid=abc 7");

    // Page 10 opens the address built when it was entered, whatever changed since.
    WriteEncrypted("affiliate", "<AffiliateParameterOverrider s_trackingid=\"8\"/>");
    // Neither the count of 4 nor the tracking id 8 may show up in the two orders that follow: Next
    // and Button6 both send the stored address with lic=3 and id 7, and page 10 stays open.
    Form().CSpinEdit1->setValue(4);
    Wizard().NextClick();
    Form().Button6->click();
    EXPECT_EQ(Wizard().CurrentPage, 10);
    const std::string three = form + "&lic=3&lang=german&orderid=abc%207";
    Browser.ExpectOpened({three, three});

    // Going back and on again rebuilds it with the new count and the new order id.
    Wizard().BackClick();
    // Back from page 10 leads past the licence page, so it takes two Next clicks to reach page 10
    // again. Only the third opens the browser, which is why a single address is added, with lic=5
    // and id 8.
    Form().RadioButton18->setChecked(true);
    Wizard().NextClick();
    Form().CSpinEdit1->setValue(5);
    Wizard().NextClick();
    EXPECT_EQ(Wizard().AnswerMethod, amEmail);
    Wizard().NextClick();
    Browser.ExpectOpened({three, three, form + "&lic=5&lang=german&orderid=abc%208"});
}

TEST_F(OnlineOrderTest, EnglishWireTransferAddressNamesTheLanguage)
{
    // The order method is set directly and page 11 shown without the choices before it. No tag or
    // tracking id exists, so the address ends in the lone blank of an empty order id.
    Fixture.Restart(true);
    Wizard().OrderMethod = owWireTransfer;
    Wizard().ShowPage(11);
    Form().CSpinEdit1->setValue(2);
    Wizard().NextClick();
    EXPECT_EQ(Wizard().WireTransferUrl,
              "https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth&lic=2&lang=english&orderid= ");
}

// With no browser to take the order the customer is told the address to type in, in the language
// of the product's edition, and the wizard stays on its page.
TEST_F(OnlineOrderTest, WithoutABrowserTheCustomerIsToldTheAddress)
{
    const std::string cardOrder =
        std::string(DefaultCardOrderStart) + "%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D";
    const std::string wireTransferForm =
        "https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth&lic=2&lang=german&orderid=%20";
    // Covers both ways the browser can fail, no opener at all and one that exits with an error,
    // each for both kinds of order: four passes that must look the same to the customer.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "opener fails" : "no opener");
        // Lives for one pass of the outer loop and has to exist before the order is sent.
        const TStandInOpener opener =
            installed ? TStandInOpener("exit 1") : TStandInOpener(TStandInOpener::None);
        for (const bool wireTransfer : {false, true}) {
            SCOPED_TRACE(wireTransfer ? "wire-transfer form" : "card order");
            Fixture.Restart(false);
            if (wireTransfer) {
                Form().RadioButton12->setChecked(true);
                Wizard().NextClick();
                Form().CSpinEdit1->setValue(2);
                Wizard().NextClick();
                ASSERT_EQ(Wizard().CurrentPage, 10);
            } else {
                GoToCardOrderPage();
            }
            // Each box adds two entries, its message and the address. Comparing the whole list
            // therefore also proves that exactly one box opened; none would leave it empty, two
            // would make four entries.
            QStringList shown;
            ModalWatcher<TCopyableTextBox> boxes([&shown](TCopyableTextBox& box) {
                shown << box.Message() << box.CopyableText();
                box.accept();
            });
            if (wireTransfer)
                Form().Button6->click();
            else
                Wizard().NextClick();
            const std::string address = wireTransfer ? wireTransferForm : cardOrder;
            EXPECT_EQ(shown, QStringList({ToQString(EditionBrowserFailureText()), ToQString(address)}));
            EXPECT_EQ(Wizard().CurrentPage, wireTransfer ? 10 : 9);
        }
    }
    // None of the four orders may have reached the recording browser, or the customer would have
    // been shown a box for an order that went out.
    EXPECT_TRUE(Browser.Calls().empty());
}

// The address to type in is the customer's only way on: a long one stands whole, wrapped within
// the box, opens selected, and Ctrl+C copies exactly the address that was meant for the browser;
// Enter then closes the box.
TEST_F(OnlineOrderTest, TheAddressToTypeInShowsWholeAndCopiesExactly)
{
    const TStandInOpener opener("exit 1");
    RemoveFiles();
    Fixture.Restart(false);
    GoToCardOrderPage();
    // An answer of 500 letters makes the address far longer than one line of the box, so it has to
    // wrap.
    Form().Memo3->setPlainText(QString(500, QLatin1Char('x')));
    const std::string expected = std::string(DefaultCardOrderStart) +
                                 "%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D" +
                                 std::string(500, 'x');
    QString selected;
    QString copied;
    // Starts at -1 because 0 is the value expected below: if the box never opened, the checks
    // could not pass by accident.
    int hiddenWidth = -1;
    int hiddenHeight = -1;
    bool messageSelectable = false;
    bool fieldSelectable = false;
    ModalWatcher<TCopyableTextBox> boxes([&](TCopyableTextBox& box) {
        QTextEdit* field = box.CopyableField;
        // Read before any key is sent, so it shows what the box itself selected on opening.
        selected = field->textCursor().selectedText();
        // A scroll bar whose maximum is 0 has nowhere to scroll to, so no part of the address lies
        // outside the field in that direction.
        hiddenWidth = field->horizontalScrollBar()->maximum();
        hiddenHeight = field->verticalScrollBar()->maximum();
        messageSelectable = box.MessageLabel->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        fieldSelectable =
            field->textInteractionFlags().testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Emptied first, so that text left from earlier cannot be taken for the copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // Enter must close the box by itself. If it did not, the watcher would reject the box and
        // count it, and LeftOpen() below would be 1.
        QTest::keyClick(field, Qt::Key_Return);
    });
    Wizard().NextClick();
    ASSERT_EQ(boxes.Shown(), 1);
    EXPECT_EQ(boxes.LeftOpen(), 0);
    EXPECT_EQ(FromQString(selected), expected);
    EXPECT_EQ(FromQString(copied), expected);
    EXPECT_EQ(hiddenWidth, 0);
    EXPECT_EQ(hiddenHeight, 0);
    EXPECT_TRUE(messageSelectable);
    EXPECT_TRUE(fieldSelectable);
}

// The vendor's scripts read 1252 bytes: a letter the code page lacks arrives as its nearest
// letter rather than as "?", so the customer's words stay readable.
TEST_F(OnlineOrderTest, CardOrderSendsLettersOutsideTheCodePageAsTheirNearest)
{
    RemoveFiles();
    Fixture.Restart(false);
    GoToCardOrderPage();
    Wizard().WhereFound = "Suchmaschine";
    // Ş, Ł and ź become S, L and z, while ó exists in the code page and is sent as its byte, F3.
    // In the next memo ř becomes r and á is E1. The five Greek letters have no near Latin letter
    // and end as five question marks, %3F each.
    Form().Memo2->setPlainText(QString::fromUtf8("Şahin Łódź"));
    Form().Memo3->setPlainText(QString::fromUtf8("Dvořák Ωμέγα"));
    Wizard().NextClick();
    Browser.ExpectOpened({std::string(DefaultCardOrderStart) +
                          "%20%0D%0A%3AWF%3E%20Suchmaschine%0D%0A%3AAI%3E%20Sahin%20L%F3dz%0D%0A%3ASU%20%2D"
                          "Dvor%E1k%20%3F%3F%3F%3F%3F"});
}

// Pasted line breaks of every kind arrive as the memo's CR LF; other control characters and
// the tag file's control characters do not arrive at all.
TEST_F(OnlineOrderTest, CardOrderSendsLineBreaksAsCrLfAndNoControlCharacter)
{
    RemoveFiles();
    // The CR LF inside the tag is dropped too, not turned into a blank: "CD-" and "2024" join to
    // "CD-2024". Of the escape sequence only the control character goes; its printable rest "[2J"
    // is sent.
    Write("tag", "<filetag>CD-\r\n2024\x0b\x1b[2J</filetag>");
    Fixture.Restart(false);
    GoToCardOrderPage();
    Wizard().WhereFound = "Suchmaschine";
    // The line separator U+2028, the vertical tab, U+0085 and the character 1E each become one CR
    // LF; escape, 7F and U+009B vanish. The literal is cut after each hex escape because C++ reads
    // as many hex digits as follow: "\x0b" and "c" in one piece would be the single escape \x0bc.
    Form().Memo2->setPlainText(QString::fromUtf8("a\xe2\x80\xa8"
                                                 "b\x0b"
                                                 "c\xc2\x85"
                                                 "d\x1e"
                                                 "e\x1b[2J\x7f\xc2\x9b"
                                                 "f"));
    // A tab is neither kept nor dropped: it arrives as a blank, so the words on both sides stay
    // apart.
    Form().Memo3->setPlainText("x\ty");
    Wizard().NextClick();
    Browser.ExpectOpened({std::string(DefaultCardOrderStart) +
                          "CD%2D2024[2J%20%0D%0A%3AWF%3E%20Suchmaschine%0D%0A%3AAI%3E%20"
                          "a%0D%0Ab%0D%0Ac%0D%0Ad%0D%0Ae[2Jf%0D%0A%3ASU%20%2Dx%20y"});
}

} // namespace
