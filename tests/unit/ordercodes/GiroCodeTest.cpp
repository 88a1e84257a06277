/*
 * Checks the text of a credit transfer QR code, from the typed values to the lines a banking app
 * reads. Names and order number are first brought into the bank transfer alphabet and freed of
 * line breaks and double blanks, then checked or cut, so the limits count what is sent. An unfit
 * payee, IBAN, BIC or amount stops the payload with an exception, while the remittance text is
 * merely shortened. The tests start from a valid sample and change some of its values; the last
 * ones run TransferAlphabetText over the Latin blocks and then over Unicode.
 */
#include "GiroCode.h"

#include "Exceptions.h"
#include "SampleOrderCodes.h"
#include "Text1252.h"
#include "TransferAlphabet.h"
#include "Utf8Text.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(GiroCode, PayloadHasTheElevenFieldsOfACreditTransfer)
{
    // Two fields stay empty between amount and text, so the reference travels at the start of the
    // free text, the eleventh field, and not in a field of its own.
    EXPECT_EQ(GiroCodePayload(SampleGermanWireTransfer(), false),
              "BCD\n002\n1\nSCT\nCOBADEFFXXX\nQuorvane Software GmbH\n"
              "DE89370400440532013000\nEUR35.00\n\n\n"
              "RF18539007547034 Belmoth J\xc3\xbcrgen Wei\xc3\x9f CD-2024-4711");
}

TEST(GiroCode, RemittanceStartsWithTheReferenceAndLeavesOutWhatIsEmpty)
{
    const std::string name = "J\xc3\xbcrgen Wei\xc3\x9f-M\xc3\xb6ller";
    struct TCase {
        const char* Reference;
        std::string CustomerName;
        const char* OrderId;
        std::string Remittance;
    };
    // Outer blanks of a name or order number go, and one that is blank altogether takes its
    // separator with it, so " " and "" end right behind Belmoth. Without a reference the text
    // starts with the program name.
    const TCase cases[] = {
        {"RF18539007547034", name, "", "RF18539007547034 Belmoth " + name},
        {"RF18539007547034", name, "T42", "RF18539007547034 Belmoth " + name + " T42"},
        {"RF18539007547034", "  " + name + " ", " T42 ", "RF18539007547034 Belmoth " + name + " T42"},
        {"RF18539007547034", " ", "", "RF18539007547034 Belmoth"},
        {"", name, "", "Belmoth " + name},
    };
    for (const TCase& c : cases) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        values.Reference = c.Reference;
        values.CustomerName = c.CustomerName;
        values.OrderId = c.OrderId;
        EXPECT_EQ(GiroCodeRemittance(values), c.Remittance) << c.CustomerName << "|" << c.OrderId;
    }
}

TEST(GiroCode, AmountIsEurosWithTwoDecimalsOrLeftToThePayer)
{
    // Cents are split by 100, with both decimals written: 1 gives 0.01 and 100500 gives 1005.00.
    // The largest amount is 99999999999 cents, one below the billion euros refused further down; 0
    // leaves the field empty.
    const std::pair<long long, std::string> amounts[] = {{3500, "EUR35.00"},
                                                         {1, "EUR0.01"},
                                                         {2395, "EUR23.95"},
                                                         {100500, "EUR1005.00"},
                                                         {99999999999, "EUR999999999.99"},
                                                         {0, ""}};
    for (const auto& [cents, field] : amounts) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        values.AmountCents = cents;
        EXPECT_NE(GiroCodePayload(values, false).find("\nDE89370400440532013000\n" + field + "\n\n\n"),
                  std::string::npos)
            << cents;
    }
}

TEST(GiroCode, BicMayBeLeftOutAndIsWrittenWithoutBlanks)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    // An omitted BIC leaves an empty line, since the reader knows the fields by their position.
    values.Bic = "";
    EXPECT_EQ(GiroCodePayload(values, false).substr(0, 20), "BCD\n002\n1\nSCT\n\nQuorv");
    values.Bic = "cobe de ff";
    EXPECT_EQ(GiroCodePayload(values, false).substr(0, 23), "BCD\n002\n1\nSCT\nCOBEDEFF\n");
}

TEST(GiroCode, RefusesWhatNoBankWouldPayTo)
{
    // Each entry spoils one value of an otherwise valid sample. A payee of blanks and a line break
    // is as good as none, and the last amount is one cent above the largest accepted.
    const std::pair<const char*, void (*)(TGiroCodeValues&)> faults[] = {
        {"IBAN check digits", [](TGiroCodeValues& v) { v.Iban = "DE88370400440532013000"; }},
        {"IBAN missing", [](TGiroCodeValues& v) { v.Iban = ""; }},
        {"BIC of nine letters", [](TGiroCodeValues& v) { v.Bic = "COBADEFFX"; }},
        {"BIC with digits for the bank", [](TGiroCodeValues& v) { v.Bic = "C0BADEFF"; }},
        {"no payee", [](TGiroCodeValues& v) { v.PayeeName = " \n "; }},
        {"payee of 71 characters", [](TGiroCodeValues& v) { v.PayeeName = std::string(71, 'Q'); }},
        {"negative amount", [](TGiroCodeValues& v) { v.AmountCents = -1; }},
        {"amount of a billion euros", [](TGiroCodeValues& v) { v.AmountCents = 100000000000; }}};
    for (const auto& [name, fault] : faults) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        fault(values);
        EXPECT_THROW(GiroCodePayload(values, false), Exception) << name;
    }
}

TEST(GiroCode, LongTextsAreCutToTheFieldsAndThePayloadBetweenCharacters)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.PayeeName = Repeated("\xc3\x9c", 70);     // "Ü", 140 bytes
    // The fields before the remittance take 201 bytes, the payee 140 of them, which leaves 130 of
    // the 331. The fixed start takes 25, and 52 letters of two bytes fit into the other 105, so
    // the payload ends at 330 bytes.
    values.CustomerName = Repeated("\xc3\xa4", 200); // "ä", two bytes each
    const std::string payload = GiroCodePayload(values, false);
    EXPECT_LE(payload.size(), 331u);
    EXPECT_GT(payload.size(), 331u - 2u); // the next "ä" did not fit
    // Half a letter at the cut would turn into a replacement character on the way through QString,
    // and the texts would differ.
    EXPECT_EQ(QString::fromStdString(payload).toStdString(), payload);
    const std::string remittance = payload.substr(payload.rfind('\n') + 1);
    EXPECT_EQ(remittance.substr(0, 27), "RF18539007547034 Belmoth \xc3\xa4");
    EXPECT_LE(Utf8Length(remittance), 140u);

    values.PayeeName = "Quorvane";
    // Here the limit of 140 characters for the remittance bites first: 25 for its start and 115
    // letters of the name. The order number falls away.
    values.CustomerName = std::string(200, 'A');
    const std::string ascii = GiroCodePayload(values, false);
    EXPECT_EQ(ascii.substr(ascii.rfind('\n') + 1), "RF18539007547034 Belmoth " + std::string(115, 'A'));
}

TEST(GiroCode, LineBreaksAndControlsInTextsCannotMakeFields)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.PayeeName = "Quorvane\r\nSoftware\xe2\x80\xa8GmbH";
    values.CustomerName = "J\xc3\xbcrgen\x0bWei\xc3\x9f\xc2\x85";
    // The escape character becomes a blank and the bracket is dropped, so "2024" and "2J" end up
    // one blank apart.
    values.OrderId = "CD-\r\n2024\x1b[2J";
    const std::string payload = GiroCodePayload(values, false);
    EXPECT_EQ(payload, "BCD\n002\n1\nSCT\nCOBADEFFXXX\nQuorvane Software GmbH\n"
                       "DE89370400440532013000\nEUR35.00\n\n\n"
                       "RF18539007547034 Belmoth J\xc3\xbcrgen Wei\xc3\x9f CD- 2024 2J");
}

} // namespace

// Names as customers and vendors type them, and what the banking app receives: the bank
// transfer alphabet only, every other Latin letter as its base letters, the rest left out.
TEST(GiroCode, TextsAreSentInTheBankTransferAlphabet)
{
    // A letter of the alphabet stays as it is even if typed in two parts, so u with a combining
    // diaeresis is sent as ü, while e with one becomes a plain e. Words with no character that can
    // be sent vanish along with their blank, a wide Latin B counts as B, and ligatures turn into
    // two letters. Literals are split where the next letter would read as part of a hex escape.
    const struct {
        const char* Script;
        std::string CustomerName;
        std::string Remittance;
    } cases[] = {
        {"Turkish with an emoji",
         "Ay\xc5\x9f"
         "e \xf0\x9f\x98\x80 \xc5\x9e"
         "ahin-Dvo\xc5\x99\xc3\xa1k",
         "Ayse Sahin-Dvorak"},
        {"Turkish",
         "\xc3\x87"
         "a\xc4\x9f"
         "r\xc4\xb1 I\xc5\x9f\xc4\xb1k \xc4\xb0pek \xc3\x96zt\xc3\xbcrk",
         "Cagri Isik Ipek \xc3\x96zt\xc3\xbcrk"},
        {"Czech",
         "Ji\xc5\x99\xc3\xad \xc5\xa0\xc5\xa5"
         "astn\xc3\xbd",
         "Jiri Stastny"},
        {"Polish", "\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87-W\xc4\x85sik", "Lukasz Zolc-Wasik"},
        {"Danish", "S\xc3\xb8ren \xc3\x86r\xc3\xb8 Kj\xc3\xa6rg\xc3\xa5rd", "Soren AEro Kjaergard"},
        {"Icelandic", "\xc3\x9e\xc3\xb3runn Gu\xc3\xb0mundsd\xc3\xb3ttir", "Thorunn Gudmundsdottir"},
        {"French ligatures",
         "Chlo\xc3\xa9 \xc5\x92"
         "dipe L\xc5\x93w",
         "Chloe OEdipe Loew"},
        {"Croatian",
         "\xc4\x90or\xc4\x91"
         "e",
         "Dorde"},
        {"Greek with Latin",
         "Nikos "
         "\xce\xa0\xce\xb1\xcf\x80\xce\xb1\xce\xb4\xcf\x8c\xcf\x80\xce\xbf\xcf\x85\xce\xbb\xce\xbf\xcf\x82 "
         "Jr.",
         "Nikos Jr."},
        {"Greek only", "\xce\x91\xce\xb8\xce\xb7\xce\xbd\xce\xac", ""},
        {"Cyrillic", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd Petrov", "Petrov"},
        {"Chinese", "\xe7\x8e\x8b Wei", "Wei"},
        {"emoji around", "\xf0\x9f\x8e\x89 Anna \xf0\x9f\x98\x80\xf0\x9f\x98\x80 Berg \xf0\x9f\x8e\x89",
         "Anna Berg"},
        {"combining marks",
         "S\xcc\xa7"
         "ahin Zoe\xcc\x88 x\xcc\x81y",
         "Sahin Zoe xy"},
        {"combining marks on a German letter", "Mu\xcc\x88ller", "M\xc3\xbcller"},
        {"German kept", "J\xc3\xbcrgen Wei\xc3\x9f & S\xc3\xb6hne (50%)",
         "J\xc3\xbcrgen Wei\xc3\x9f & S\xc3\xb6hne (50%)"},
        {"typographic apostrophe and dash",
         "Se\xc3\xa1n O\xe2\x80\x99"
         "Brien\xe2\x80\x93Kelly D\xc2\xb4"
         "Angelo D`Arcy",
         "Sean O'Brien-Kelly D'Angelo D'Arcy"},
        {"no-break and wide blanks",
         "Anna\xc2\xa0\xef\xbc\xa2"
         "erg\xe3\x80\x80"
         "M.",
         "Anna Berg M."},
        {"signs outside the alphabet", "Anna_Berg \xe2\x82\xac<5> @home \xc2\xbd", "AnnaBerg 5 home"},
        {"Azerbaijani, Ghanaian and Vietnamese letters without a decomposition, and a minus sign",
         "R\xc9\x99\xc5\x9f"
         "ad K\xc9\x94"
         "fi M\xc9\x99mm\xc9\x99"
         "dov\xe2\x88\x92\xc5\x8auyen",
         "Resad Kofi Memmedov-Nguyen"},
        {"Sami, Maltese and Hausa",
         "\xc3\x81\xc5\x8b"
         "gir \xc4\xa6\xc4\xa7"
         "al \xc6\x81\xc9\x93"
         "ello \xc6\x98\xc9\x97",
         "Anggir Hhal Bbello Kd"},
        {"Old English and phonetic letters",
         "\xc3\x86lfr\xc4\xab"
         "c \xc8\x9c"
         "e\xc6\xbf"
         "in \xca\x83"
         "a\xca\x92"
         "a \xca\x94"
         "Okina",
         "AElfric Ghewin shazha 'Okina"},
        {"every dash and minus",
         "A\xe2\x80\x90"
         "B\xe2\x80\x91"
         "C\xe2\x80\x92"
         "D\xe2\x80\x93"
         "E\xe2\x80\x94"
         "F\xe2\x80\x95"
         "G\xe2\x88\x92"
         "H\xef\xb9\xa3"
         "I\xef\xbc\x8d"
         "J\xe2\xb8\xba"
         "K\xcb\x97"
         "L\xe2\x81\xbb"
         "M\xe2\x9e\x96"
         "N\xd6\x8a"
         "O",
         "A-B-C-D-E-F-G-H-I-J-K-L-M-N-O"},
    };
    for (const auto& c : cases) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        values.CustomerName = c.CustomerName;
        values.OrderId = "T42";
        // A name of which nothing is left must not leave its blank: the remittance is then
        // "RF18539007547034 Belmoth T42".
        const std::string name = c.Remittance.empty() ? "" : c.Remittance + " ";
        EXPECT_EQ(GiroCodeRemittance(values), "RF18539007547034 Belmoth " + name + "T42") << c.Script;
    }
}

TEST(GiroCode, PayeeIsSentInTheBankTransferAlphabet)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.PayeeName = "Quorvane \xc5\x9e"
                       "ahin & Dvo\xc5\x99\xc3\xa1k GmbH \xd0\x9e\xd0\x9e\xd0\x9e";
    EXPECT_NE(GiroCodePayload(values, false).find("\nQuorvane Sahin & Dvorak GmbH\nDE89"), std::string::npos);
}

// The limit counts what is sent: left-out characters and combining marks take no room, and the
// reference comes first whole.
TEST(GiroCode, RemittanceIsCutAfterItsTextIsInTheBankTransferAlphabet)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    // Typed, this is 351 code points; sent, it is 100 letters, which with the 25 of the start stay
    // under 140 and are kept whole.
    values.CustomerName = Repeated("\xf0\x9f\x98\x80", 150) + " " + Repeated("e\xcc\x81", 100);
    values.OrderId = "";
    const std::string remittance = GiroCodeRemittance(values);
    EXPECT_EQ(remittance, "RF18539007547034 Belmoth " + std::string(100, 'e'));

    // A plain cut at 140 would keep 115 characters of the name, 23 times "Anna ", and end in a
    // blank; that blank is taken off too.
    values.CustomerName = Repeated("Anna ", 40);
    const std::string cut = GiroCodeRemittance(values);
    EXPECT_EQ(cut.substr(0, 25), "RF18539007547034 Belmoth ");
    EXPECT_LE(Utf8Length(cut), 140u);
    EXPECT_NE(cut.back(), ' ');
}

// What stops a letter is told in the edition's language.
TEST(GiroCode, FaultsAreToldInTheEditionsLanguage)
{
    // A name in Cyrillic alone has no character to send, so it fails the lower bound of the
    // payee's length just as 71 letters fail the upper.
    const struct {
        void (*Fault)(TGiroCodeValues&);
        const char* English;
        const char* German;
    } cases[] = {
        {[](TGiroCodeValues& v) { v.PayeeName = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"; },
         "The payee's name must have 1 to 70 characters.",
         "Der Name des Zahlungsempf\xc3\xa4ngers muss 1 bis 70 Zeichen haben."},
        {[](TGiroCodeValues& v) { v.PayeeName = std::string(71, 'Q'); },
         "The payee's name must have 1 to 70 characters.",
         "Der Name des Zahlungsempf\xc3\xa4ngers muss 1 bis 70 Zeichen haben."},
        {[](TGiroCodeValues& v) { v.Iban = "DE88370400440532013000"; },
         "The payee's IBAN is not valid: DE88370400440532013000",
         "Die IBAN des Zahlungsempf\xc3\xa4ngers ist ung\xc3\xbcltig: DE88370400440532013000"},
        {[](TGiroCodeValues& v) { v.Bic = "COBADEFFX"; }, "The payee's BIC is not valid: COBADEFFX",
         "Die BIC des Zahlungsempf\xc3\xa4ngers ist ung\xc3\xbcltig: COBADEFFX"},
        {[](TGiroCodeValues& v) { v.AmountCents = -1; },
         "The amount cannot be paid by a credit transfer code.",
         "Der Betrag kann nicht mit einem \xc3\x9c"
         "berweisungscode bezahlt werden."},
    };
    for (const auto& c : cases) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        c.Fault(values);
        for (const bool english : {true, false}) {
            // Caught by hand because the message is compared too; the failure line is reached only
            // if nothing was thrown.
            try {
                GiroCodePayload(values, english);
                ADD_FAILURE() << c.English << " not raised";
            } catch (const Exception& error) {
                // The German message is in code page 1252, so the UTF-8 literal is converted; the
                // English one is plain ASCII.
                EXPECT_EQ(error.Message(), english ? std::string(c.English) : Text1252FromUtf8(c.German));
            }
        }
    }
}

// No Latin letter of a name is left out: every letter of the Latin blocks has a form in the
// alphabet, a capital one that begins with a capital and a small one with a small letter.
TEST(TransferAlphabet, EveryLatinLetterHasAForm)
{
    const std::pair<char32_t, char32_t> blocks[] = {
        {0x00C0, 0x024F}, // Latin-1 letters, Latin Extended-A and -B
        {0x0250, 0x02AF}, // the phonetic alphabet
        {0x1E00, 0x1EFF}, // Latin Extended Additional
        {0x2C60, 0x2C7F}, // Latin Extended-C
        {0xA720, 0xA7FF}, // Latin Extended-D
        {0xAB30, 0xAB6F}, // Latin Extended-E
    };
    // A sinologist's mark of the tone, and no sound.
    constexpr char32_t sinologicalDot = 0xA78F;
    int letters = 0;
    for (const auto& [first, last] : blocks) {
        for (char32_t c = first; c <= last; ++c) {
            const QChar::Category category = QChar::category(c);
            // Skips code points in these blocks that are no Latin letters, such as the
            // multiplication sign at U+00D7, and modifier letters.
            if (QChar::script(c) != QChar::Script_Latin || !QChar::isLetter(c) ||
                category == QChar::Letter_Modifier || c == sinologicalDot)
                continue;
            ++letters;
            // The digits frame the letter, so that cutting one byte from each end leaves its form
            // alone; a letter sent as nothing would give "12" and an empty form.
            const std::string sent = TransferAlphabetText("1" + QString::fromUcs4(&c, 1).toStdString() + "2");
            const std::string form = sent.substr(1, sent.size() - 2);
            ASSERT_FALSE(form.empty()) << "U+" << std::hex << static_cast<unsigned>(c);
            // Decoded first, because the form of a letter such as Ä begins with two bytes.
            const QChar start = QString::fromStdString(form).front();
            // Title case letters and those without case need only have a form. An apostrophe, sent
            // for a glottal stop, has no case and passes both checks.
            if (category == QChar::Letter_Uppercase) {
                EXPECT_TRUE(start.isUpper() || start == u'\'')
                    << "U+" << std::hex << static_cast<unsigned>(c);
            }
            if (category == QChar::Letter_Lowercase) {
                EXPECT_TRUE(start.isLower() || start == u'\'')
                    << "U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    // Guards against a filter that skips nearly all letters and so lets the loop pass unseen.
    EXPECT_GT(letters, 1000);
}

// Whatever a customer types, every character sent is one the banks take.
TEST(TransferAlphabet, EveryCharacterOfUnicodeBecomesTheAlphabetOrNothing)
{
    const QString allowed =
        QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?:()."
                          ",'+ &*$%\xc3\x84\xc3\x96\xc3\x9c\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f");
    // The checks inside are ASSERTs, so the run ends at the first failure among more than a
    // million code points.
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of a UTF-16 pair and no characters, so they have no UTF-8 form to
        // test.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The blank behind the character shows whether one that is dropped or turned into a blank
        // leaves two in a row: a no-break space must give "1 2".
        const std::string text = "1" + QString::fromUcs4(&c, 1).toStdString() + " 2";
        const QString sent = QString::fromStdString(TransferAlphabetText(text));
        for (const QChar character : sent)
            ASSERT_TRUE(allowed.contains(character)) << "U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_FALSE(sent.contains("  ")) << "U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_TRUE(sent.startsWith(u'1') && sent.endsWith(u'2'))
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}
