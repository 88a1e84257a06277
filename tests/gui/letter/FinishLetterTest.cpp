/*
 * Drives the last postal page of the order wizard through its finish button and checks the letter
 * that comes out. Each test writes its own small RTF template into the fixture's program folder,
 * sets the fields, shows page 4 and clicks; a ModalWatcher set up beforehand reads and closes the
 * preview while the click is still being handled. The letter file exists only as long as its
 * preview, so its bytes are read inside that callback, and the cache folder is checked after it.
 * Further tests cover new references, dates, failures, a competing writer and characters outside
 * the code page.
 */
#include "ModalWatcher.h"
#include "TestWizard.h"

#include "CreditorReference.h"
#include "EnvironmentOverride.h"
#include "FilledLetterFile.h"
#include "Iban.h"
#include "LineFile.h"
#include "LocaleScope.h"
#include "ProductSettings.h"
#include "TPrintPreviewForm.h"
#include "Text1252.h"
#include "WidgetText.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every placeholder on a line of its own, labelled, so that the letter shows which value
// went where.
const char* const LabelledTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
    "FNAME=<FNAME>\\par LNAME=<LNAME>\\par ADDRESS=<ADDRESS>\\par\r\n"
    "STATE=<STATE>\\par EMAIL=<EMAIL>\\par CITY=<CITY>\\par ZIP=<ZIP>\\par\r\n"
    "COUNTRY=<COUNTRY>\\par PHONE=<PHONE>\\par FAX=<FAX>\\par\r\n"
    "COMMENTS=<COMMENTS>\\par REFERENCE=<REFERENCE>\\par INFO=<INFO>\\par\r\n"
    "ANSWERMETHOD=<ANSWERMETHOD>\\par DATE=<DATE>\\par\r\n"
    "NROFCOPIES=<NROFCOPIES>\\par PRICESTRING=<PRICESTRING>\\par\r\n"
    "PAYMENTMETHOD=<PAYMENTMETHOD>\\par PAYMENTREFERENCE=<PAYMENTREFERENCE>\\par\r\n"
    "VER=<VER>\\par ORDERID=<ORDERID>\\par\r\n"
    "APPNAME=<APPNAME>}\r\n";

// One row of the parameterized test. The texts are plain pointers, so whatever they point to has
// to outlive the test run.
struct FinishCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits only.
    const char* Name;
    bool English;
    int Licences;
    TAnswerMethod Answer;
    // The object name of the radio button, looked up with findChild; a name that no button has
    // would give a null pointer there.
    const char* PaymentButton;
    const char* PriceLine;
    // "%1" stands for the letter's payment reference.
    const char* PaymentSentence;
    const char* DeliverySentence;
};

// GoogleTest finds this by the type's namespace and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os)
{
    *os << c.Name;
}

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

std::string TemplateName(bool english)
{
    return english ? "ofeng.rtf" : "ofde.rtf";
}

// The filled letters now in the user's cache folder of the product, oldest name first.
QStringList LettersInCache()
{
    QStringList paths;
    const QDir cache(QString::fromStdString(UserCacheDirectory()));
    // Sorting by name gives a fixed order that tests can compare with a literal list. A folder
    // that does not exist yet gives an empty list.
    for (const QString& name : cache.entryList({"*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name))
        paths << cache.filePath(name);
    return paths;
}

// The one letter in the cache folder, as bytes; empty when there is not exactly one.
std::string TheLetterInCache()
{
    const QStringList letters = LettersInCache();
    // Two letters at once give the same empty result as none, so a letter left behind by an
    // earlier Finish makes the caller's comparison fail instead of being read by mistake.
    return letters.size() == 1 ? LoadFileBytes(letters[0].toStdString()) : std::string();
}

// The wizard on its last postal page, with a customer who typed something into every field.
class FinishLetter {
public:
    // Prepares everything but the template, which each test writes itself; until then a Finish has
    // no file to open.
    explicit FinishLetter(bool english) : Fixture(english), English(english)
    {
        // The tag has to be on disk before Restart: the order ids of the restarted wizard are
        // expected to begin with T42. The form is fetched only after that.
        SaveLines(Fixture.ProgramDir() + "/tag", {"<filetag>T42</filetag>"});
        Fixture.Restart(english);
        TOrderForm& form = Fixture.Form();
        form.show();
        form.Edit1->setText(Utf8("Jürgen"));
        // Backslash and braces are RTF syntax and ß lies outside ASCII, so this name shows whether
        // typed text is escaped on its way into the letter.
        form.Edit2->setText(Utf8("Weiß \\{Groß}"));
        form.Memo1->setPlainText(Utf8("Hinterhof 3\nc/o Söhne"));
        form.Edit3->setText("jw@example.org");
        form.Edit4->setText("NRW");
        form.Edit5->setText(Utf8("Köln"));
        form.Edit6->setText("50667");
        form.Edit7->setText("Deutschland");
        form.Edit8->setText("0221 12345");
        form.Edit9->setText("0221 12346");
        form.Memo2->setPlainText("c't");
        form.Memo3->setPlainText("Bitte schnell\nliefern.");
        Fixture.Wizard().OrderMethod = owPostal;
        Fixture.Wizard().WhereFound = "Zeitschrift";
    }

    std::string TemplatePath() const { return Fixture.ProgramDir() + "/" + TemplateName(English); }

    // The preview or error box opens during this click, and the call returns only after it is
    // closed. The watcher that closes it therefore has to exist before Finish is called.
    void Finish() { QTest::mouseClick(Fixture.Form().Button1, Qt::LeftButton, {}, QPoint(8, 8)); }

    TWizardFixture Fixture;
    bool English;
};

// The payment reference as the letter prints it, in groups of four: "RF18 5390 0754 7034".
QString PrintedReference(const QString& shown)
{
    // The line break at the end is part of the pattern, so a reference is taken only when nothing
    // else follows it on its line. Without a match the captured text is empty, which then fails
    // the validity check.
    static const QRegularExpression printed(QStringLiteral("PAYMENTREFERENCE=(RF\\d\\d( \\d{1,4})+)\n"));
    return printed.match(shown).captured(1);
}

class FinishLetterTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishLetterTest, ThePreviewShowsTheLetterOfWhatTheWindowHolds)
{
    const FinishCase& c = GetParam();
    FinishLetter finish(c.English);
    SaveLines(finish.TemplatePath(), SplitLines(LabelledTemplate));
    TTestWizard& wizard = finish.Fixture.Wizard();
    TOrderForm& form = finish.Fixture.Form();
    form.CSpinEdit1->setValue(c.Licences);
    // Buttons and licences are set before page 4 is shown, as a customer would have chosen them on
    // the way there.
    form.findChild<QRadioButton*>(c.PaymentButton)->setChecked(true);
    wizard.AnswerMethod = c.Answer;
    wizard.ShowPage(4);
    // Kept from before the click, so that the letter is compared with the id the wizard had when
    // the page was shown.
    const std::string orderId = wizard.OrderId;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    ASSERT_EQ(orderId.rfind("T42", 0), 0u);

    QString shown;
    QStringList captions;
    // The texts are copied out here because the preview is closed at the end of the callback and
    // cannot be relied on afterwards.
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        shown = window.RichEdit1->toPlainText();
        captions = {window.windowTitle(), window.Button1->text(), window.Button2->text()};
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    });
    finish.Finish();

    ASSERT_EQ(preview.Shown(), 1);
    EXPECT_EQ(preview.LeftOpen(), 0);
    // The reference is new for each letter and cannot be written into the expected text. It is
    // read from its own line, checked for validity, and then required in the payment sentence as
    // well.
    const QString reference = PrintedReference(shown);
    EXPECT_TRUE(IsValidCreditorReference(CompactIban(reference.toStdString()))) << reference.toStdString();
    // Line breaks typed into the memos come out as lines of their own. For 5 March 2024 the date
    // line would end in 3/5/2024 in English and 05.03.2024 in German.
    const QString expected =
        Utf8("FNAME=Jürgen\n"
             "LNAME=Weiß \\{Groß}\n"
             "ADDRESS=Hinterhof 3\nc/o Söhne\n"
             "STATE=NRW\n"
             "EMAIL=jw@example.org\n"
             "CITY=Köln\n"
             "ZIP=50667\n"
             "COUNTRY=Deutschland\n"
             "PHONE=0221 12345\n"
             "FAX=0221 12346\n"
             "COMMENTS=Bitte schnell\nliefern.\n"
             "REFERENCE=Zeitschrift\n"
             "INFO=c't\n"
             "ANSWERMETHOD=") +
        Utf8(c.DeliverySentence) +
        "\nDATE=" + QDate::currentDate().toString(c.English ? "M/d/yyyy" : "dd.MM.yyyy") +
        "\nNROFCOPIES=" + QString::number(c.Licences) + "\nPRICESTRING=" + Utf8(c.PriceLine) +
        "\nPAYMENTMETHOD=" + Utf8(c.PaymentSentence).replace("%1", reference) +
        "\nPAYMENTREFERENCE=" + reference +
        "\nVER=" + ToQString(std::string(ProductSettings::ProductVersion)) +
        "\nORDERID=" + ToQString(orderId) + "\nAPPNAME=Belmoth";
    EXPECT_EQ(shown, expected);
    const QStringList englishCaptions{"Print preview", "Print", "Cancel"};
    const QStringList germanCaptions{"Druckvorschau - Bestellformular", "Drucken", "Abbruch"};
    EXPECT_EQ(captions, c.English ? englishCaptions : germanCaptions);
    // The letter goes with its preview; the wizard stays on its last page, its choices kept.
    EXPECT_EQ(LettersInCache(), QStringList());
    // Finishing does not move the wizard on, so the customer can correct a field and print again.
    EXPECT_EQ(wizard.CurrentPage, 4);
    EXPECT_EQ(wizard.AnswerMethod, c.Answer);
    EXPECT_TRUE(form.isVisible());
}

// The delivery sentences are spelled out here and not taken from the program, so a change of
// wording there has to be repeated here.
const char* const EmailGerman =
    "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt wird "
    "mir nach Eingang meiner Bezahlung per Email zugestellt.";
const char* const PostalGerman =
    "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt "
    "wird mir nach Eingang meiner Bezahlung per Post zugestellt.";
const char* const CdGerman = "Nach Eingang meiner Bezahlung wird mir die neuste Version des Programmes auf "
                             "CD-ROM per Post zugestellt. Die hierzu erforderliche Pauschalgebühr von 8.95 "
                             "Euro ist bereits in meiner Bezahlung enthalten.";
const char* const EmailEnglish =
    "A registration code which fully unlocks my copy of Belmoth will be returned by "
    "e-mail after my payment has arrived.";
const char* const PostalEnglish =
    "A registration code which fully unlocks my copy of Belmoth will be returned "
    "by postal mail after my payment has arrived.";
const char* const CdEnglish =
    "The latest version of Belmoth will be returned on CD-ROM after my payment has "
    "arrived. The additional shipping and handling fee of $8.95(US) or 8.95 Euro is "
    "already included in my payment.";

// The payee is the product's; the sentences carry it as configured.
const std::string CheckGerman =
    "liegt als Scheck, ausgestellt für " + std::string(ProductSettings::PayeeName) + ", bei.";
// A std::string and not a literal, because the payee is joined in at start-up. It has to stand
// above FinishCases, which keeps its c_str(): objects in one source file are initialized in the
// order of their definition.
const std::string CheckEnglish = "is included as a check or money order payable to " +
                                 std::string(ProductSettings::PayeeName) + ", in this letter.";

// The first licence costs 15 Euro or $14.95, each further one 10 Euro or $9.95, and the CD adds
// 8.95 in both currencies. Two licences with CD are thus 14.95 + 9.95 + 8.95 = $33.85 or 15 + 10 +
// 8.95 = 33.95 Euro. English letters name both amounts, German ones only the Euro.
const FinishCase FinishCases[] = {
    {"GermanOneLicenceEmailCash", false, 1, amEmail, "RadioButton13", "15 Euro",
     "liegt bar diesem Brief bei.", EmailGerman},
    {"GermanThreeLicencesPostalCheck", false, 3, amPostal, "RadioButton14", "35 Euro", CheckGerman.c_str(),
     PostalGerman},
    {"GermanCdWireTransfer", false, 1, amCD, "RadioButton15", "23.95 Euro",
     "habe ich bereits mit dem Verwendungszweck %1 und meinem vollständigen Namen an die unten angegebene "
     "Bankverbindung überwiesen.",
     CdGerman},
    {"EnglishTwoLicencesCdCash", true, 2, amCD, "RadioButton13", "$33.85(US) or 33.95 Euro",
     "Is included cash in this letter.", CdEnglish},
    {"EnglishEmailCheck", true, 1, amEmail, "RadioButton14", "$14.95(US) or 15 Euro", CheckEnglish.c_str(),
     EmailEnglish},
    {"EnglishPostalWireTransfer", true, 3, amPostal, "RadioButton15", "$34.85(US) or 35 Euro",
     "has already been submitted by wire transfer to the bank account written below, giving %1 and my full "
     "name as the payment reference.",
     PostalEnglish},
};

// Names the tests after their case instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Letters, FinishLetterTest, ::testing::ValuesIn(FinishCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(FinishLetterAgain, EveryFinishWritesAndShowsANewLetter)
{
    FinishLetter finish(false);
    // The group opened by \* may be skipped by a reader that does not know it, so price and
    // payment are filled in but stay out of the preview's text.
    SaveLines(finish.TemplatePath(), {"{\\rtf1 <FNAME> <LNAME>{\\*\\hidden <PRICESTRING><PAYMENTMETHOD>}}"});
    finish.Fixture.Wizard().ShowPage(4);
    QStringList shown;
    std::vector<std::string> written;
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        shown << window.RichEdit1->toPlainText();
        // Has to happen before Escape closes the preview, since the file is removed with it. It
        // also proves that the first letter is gone when the second one is shown.
        written.push_back(TheLetterInCache());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    finish.Finish();
    finish.Fixture.Form().Edit1->setText("Anna");
    finish.Finish();

    EXPECT_EQ(preview.Shown(), 2);
    EXPECT_EQ(preview.LeftOpen(), 0);
    EXPECT_EQ(shown, (QStringList{Utf8("Jürgen Weiß \\{Groß}"), Utf8("Anna Weiß \\{Groß}")}));
    // Stops the test before written[1] is read if a preview did not appear.
    ASSERT_EQ(written.size(), 2u);
    // In the file ß is \'df, its code in the code page, and the typed backslash and braces each
    // carry a backslash of their own. Only the start is compared, as the hidden group goes on with
    // price and payment.
    EXPECT_EQ(written[1].rfind("{\\rtf1 Anna Wei\\'df \\\\\\{Gro\\'df\\}{\\*\\hidden ", 0), 0u) << written[1];
    EXPECT_EQ(LettersInCache(), QStringList());
    EXPECT_EQ(finish.Fixture.Wizard().CurrentPage, 4);
}

// Where the system names no locale or the C locale (LC_ALL=C, or nothing set), Qt's locale is
// C: the German letter is dated the German way all the same, the English one as the locale
// writes dates.
TEST(FinishLetterDate, TheGermanLetterIsDatedTheGermanWayInTheCLocale)
{
    // In force before the wizards are built and for both languages.
    const TLocaleScope unnamed(QLocale::c());
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        FinishLetter finish(english);
        SaveLines(finish.TemplatePath(),
                  {"{\\rtf1 DATE=<DATE>{\\*\\hidden <FNAME><LNAME><PRICESTRING><PAYMENTMETHOD>}}"});
        finish.Fixture.Wizard().ShowPage(4);
        QString shown;
        ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
            shown = window.RichEdit1->toPlainText();
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        finish.Finish();
        ASSERT_EQ(preview.Shown(), 1);
        const QDate today = QDate::currentDate();
        // For 5 March 2024 the English letter shows 5 Mar 2024 and the German one 05.03.2024,
        // although both run under the same locale.
        EXPECT_EQ(shown, "DATE=" + (english ? QLocale::c().toString(today, "d MMM yyyy")
                                            : today.toString("dd.MM.yyyy")));
    }
}

// No two letters carry one reference, so that no two transfers can be taken for one.
TEST(FinishLetterAgain, EveryFinishGivesTheLetterANewReference)
{
    FinishLetter finish(true);
    SaveLines(finish.TemplatePath(), {"{\\rtf1 PAYMENTREFERENCE=<PAYMENTREFERENCE>\\par{\\*\\hidden "
                                      "<FNAME><LNAME><PRICESTRING><PAYMENTMETHOD>}}"});
    finish.Fixture.Wizard().ShowPage(4);
    QStringList references;
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        // The reference may be the last thing in this letter's text, so the line break that the
        // pattern asks for is added.
        references << PrintedReference(window.RichEdit1->toPlainText() + "\n");
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    for (int i = 0; i < 3; ++i)
        finish.Finish();

    // Counted before the duplicates go, so that a missing preview is not mistaken for a repeated
    // reference.
    ASSERT_EQ(references.size(), 3);
    references.removeDuplicates();
    EXPECT_EQ(references.size(), 3);
    for (const QString& reference : references)
        EXPECT_TRUE(IsValidCreditorReference(CompactIban(reference.toStdString())))
            << reference.toStdString();
}

// A failed Finish names the file in the error box, shows no preview and keeps the window.
TEST(FinishLetterFails, NamesTheFileAndShowsNoPreview)
{
    for (const bool english : {false, true}) {
        FinishLetter finish(english);
        // No template has been written yet, so the first Finish fails on opening it.
        finish.Fixture.Wizard().ShowPage(4);
        QStringList errors;
        ModalWatcher<QMessageBox> boxes([&](QMessageBox& box) {
            errors << box.text();
            box.accept();
        });
        // Does nothing but count: a preview that opened in spite of the error would show up in
        // Shown().
        ModalWatcher<TPrintPreviewForm> preview([](TPrintPreviewForm&) {});

        finish.Finish();
        // Comparing the whole list also makes sure that there was exactly one box.
        EXPECT_EQ(errors, QStringList{ToQString("Cannot open file " + finish.TemplatePath())});

        // Neither the cache folder, open to others, nor a temporary folder can take the letter.
        SaveLines(finish.TemplatePath(), {"{\\rtf1 <FNAME> <LNAME> <PRICESTRING> <PAYMENTMETHOD>}"});
        const QString cache = QString::fromStdString(UserCacheDirectory());
        // The folder has to exist before its mode can be changed; the mode is set by chmod because
        // the one given at creation is narrowed by the umask.
        ASSERT_TRUE(QDir().mkpath(cache));
        ::chmod(QFile::encodeName(cache).constData(), 0777);
        TEnvironmentOverride environment;
        // Points the temporary folder at a path that does not exist, which closes the way round
        // the refused cache folder.
        environment.Set("TMPDIR", (cache + "/no-such-folder").toStdString());
        finish.Finish();
        ::chmod(QFile::encodeName(cache).constData(), 0700);
        // The box names the plain file name in the cache folder. If no second box came, value(1)
        // gives an empty string and the comparison fails without an out-of-range access.
        EXPECT_EQ(errors.value(1), ToQString("Cannot create file " + UserCacheDirectory() + "/" +
                                             (english ? "ofeng.tmp" : "ofde.tmp")));

        EXPECT_EQ(preview.Shown(), 0);
        EXPECT_EQ(finish.Fixture.Wizard().CurrentPage, 4);
        EXPECT_TRUE(finish.Fixture.Form().isVisible());
    }
}

// Another wizard running at the same time, or any other program writing where the letter used
// to be, never changes what a preview shows: it is exactly the letter this Finish wrote.
TEST(FinishLetterRace, ThePreviewShowsTheLetterThisFinishWrote)
{
    FinishLetter finish(false);
    SaveLines(finish.TemplatePath(), {"{\\rtf1 <FNAME>{\\*\\hidden <LNAME><PRICESTRING><PAYMENTMETHOD>}}"});
    finish.Fixture.Wizard().ShowPage(4);
    const std::string cache = UserCacheDirectory();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(cache)));
    // Looks like the letter of a second wizard: same base name, another middle part. It has to
    // survive all the finishes below with its content unchanged.
    const std::string otherWizards = cache + "/ofde.0123456789abcdef.tmp";
    SaveFileBytes(otherWizards, "{\\rtf1 Other}");

    // Rewrites the letter's former fixed name as fast as it can until it is stopped.
    const std::string fixedName = cache + "/ofde.tmp";
    const std::string forged = "{\\rtf1 Forged}";
    // A separate process keeps writing while this one is busy in the preview. Path and content are
    // built before the fork, so the child needs nothing but system calls and never returns into
    // the test framework.
    const pid_t writer = ::fork();
    if (writer == 0) {
        for (;;) {
            // O_TRUNC empties the file before each write, so a preview reading from this name
            // could find it empty, half written or forged.
            const int file = ::open(fixedName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(file, forged.data(), forged.size());
                ::close(file);
            }
        }
    }
    // A failed fork returns -1, and kill with -1 would signal every process the user may signal.
    // The test has to end here in that case.
    ASSERT_GT(writer, 0);

    QStringList shown;
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        shown << window.RichEdit1->toPlainText();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QStringList typed;
    // Each round types another name, Kunde 0 to Kunde 19, so a letter from an earlier round is
    // noticed just as a forged one is.
    for (int finishes = 0; finishes < 20; ++finishes) {
        typed << QString("Kunde %1").arg(finishes);
        finish.Fixture.Form().Edit1->setText(typed.back());
        finish.Finish();
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    // Compares number, order and content of the previews in one step.
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(LoadFileBytes(otherWizards), "{\\rtf1 Other}");
    // Just the two foreign files remain, so each Finish removed its own letter and nothing else.
    // The digit sorts before the t of tmp, which gives this order.
    EXPECT_EQ(LettersInCache(),
              QStringList({QString::fromStdString(otherWizards), QString::fromStdString(fixedName)}));
}

// Names in any script reach the letter whole: the preview shows every character typed, and
// the file carries each one the code page lacks as \uN with its nearest letter for readers
// without Unicode.
TEST(FinishLetterUnicode, EveryCharacterTypedReachesTheLetter)
{
    FinishLetter finish(false);
    // The bars separate the fields, so a character lost at the end of one can be told from one
    // lost at the start of the next.
    SaveLines(
        finish.TemplatePath(),
        {"{\\rtf1 <FNAME>|<LNAME>|<ADDRESS>|<CITY>|<COMMENTS>{\\*\\hidden <PRICESTRING><PAYMENTMETHOD>}}"});
    TOrderForm& form = finish.Fixture.Form();
    form.Edit1->setText(Utf8("Şahin"));
    form.Edit2->setText(Utf8("Dvořák"));
    form.Memo1->setPlainText(Utf8("ul. Łąkowa 5\nΑθήνα"));
    form.Edit5->setText(Utf8("Łódź"));
    form.Memo3->setPlainText(Utf8("<LNAME> 😀"));
    finish.Fixture.Wizard().ShowPage(4);
    QString shown;
    std::string letter;
    ModalWatcher<TPrintPreviewForm> preview([&](TPrintPreviewForm& window) {
        shown = window.RichEdit1->toPlainText();
        letter = TheLetterInCache();
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    });
    finish.Finish();

    ASSERT_EQ(preview.Shown(), 1);
    EXPECT_EQ(shown, Utf8("Şahin|Dvořák|ul. Łąkowa 5\nΑθήνα|Łódź|<LNAME> 😀"));
    // Ş is U+015E, decimal 350, followed by S for readers without Unicode; ř is 345, followed by
    // r. The á is in the code page and is written as \'e1 with no Unicode escape.
    EXPECT_NE(letter.find("\\u350 Sahin|Dvo\\u345 r\\'e1k|"), std::string::npos) << letter;
}

} // namespace
