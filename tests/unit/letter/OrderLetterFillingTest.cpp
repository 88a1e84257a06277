/*
 * Checks how FillOrderLetter turns a template and an order into rich text, and what a reader then
 * prints of it. Most tests take the fixture's Customer values, change the fields they are about,
 * and fill either a whole template or a short one written in the test. Whole letters are compared
 * as PrintedText gives them, short ones as raw rich text, where the escapes themselves matter. The
 * parameterised suites cover payment and delivery, the fields a customer types into, and
 * characters outside code page 1252; the single tests cover placeholder matching, the letter's
 * size, the vendor's details and line breaks.
 */
#include "OrderLetterFilling.h"

#include "Iban.h"
#include "LetterCodePlaceholders.h"
#include "LetterFixture.h"
#include "LetterVendor.h"
#include "ProductSettings.h"
#include "RtfEscape.h"
#include "Text1252.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One order, described by language, payment and delivery, with the text its letter must contain.
// The sentences are UTF-8 and are matched as parts of the printed letter, so they have to agree
// with it to the character, blanks included.
struct LetterCase {
    const char* name;
    bool english;
    TLetterPayment payment;
    TLetterDelivery delivery;
    const char* priceLine;
    const char* paymentSentence;
    const char* deliverySentence;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes. It has to stay in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& stream, const LetterCase& letterCase)
{
    return stream << letterCase.name;
}

class OrderLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(OrderLetterTest, TheFilledTemplatePrintsTheOrder)
{
    const LetterCase& c = GetParam();
    TOrderLetterValues values = Customer(c.english);
    values.Payment = c.payment;
    values.Delivery = c.delivery;
    // Computed from the values as they stand, so payment and delivery have to be set before. Done
    // earlier, the codes would describe the fixture's order and not this case.
    values.RichTextPlaceholders = LetterCodePlaceholders(values);

    // The expected price depends on the language and not on the delivery: the CD cases, whose
    // sentence says the fee is already included, expect the same line as the e-mail cases.
    EXPECT_EQ(PriceLine(values), c.priceLine);
    // Reading the rich text back lets the checks below compare plain text, whatever escapes the
    // filler chose.
    const QString printed = PrintedText(FillOrderLetter(Template(c.english), values));

    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.paymentSentence))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.deliverySentence))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.priceLine)));
    // Customer text prints exactly as typed, "\", "{" and "}" included, memo lines kept apart.
    EXPECT_TRUE(printed.contains(QString("Jürgen Weiß \\{Groß}")));
    EXPECT_TRUE(printed.contains(QString("Hinterhof 3\nc/o {Meyer} & Söhne")));
    // A backslash at the end of a line is the hard case. Left unescaped it would join the line
    // break's own backslash: "\" followed by "\line" reads as an escaped backslash and the plain
    // word "line".
    EXPECT_TRUE(printed.contains(QString("Bitte schnell\\\nliefern.")));
    EXPECT_TRUE(printed.contains(QString("50667 Köln")));
    EXPECT_TRUE(printed.contains("A1B2C3"));
    EXPECT_TRUE(printed.contains("01.02.2024"));
    EXPECT_TRUE(printed.contains("c't 5/2024"));
    EXPECT_TRUE(printed.contains(c.english ? "of the full version of Belmoth (version 2.5) at"
                                           : "der Vollversion von Belmoth (Version 2.5) zum"));
    // Each code has its caption under it; no caption stands under a code the letter lacks.
    const QString giroCaption =
        c.english ? "Bank transfer: scan with your banking app" : "Überweisung: mit der Banking-App scannen";
    const QString orderCaption =
        QString(c.english ? "Order data for " : "Bestelldaten für ") + ToQString(values.Vendor.Company);
    const bool giroCode = c.payment == TLetterPayment::WireTransfer;
    // Both captions stand in one row with a tab between them. Without a giro code the first cell
    // is empty, so the row has to start with the tab.
    EXPECT_TRUE(printed.contains("\n" + (giroCode ? giroCaption : QString()) + "\t" + orderCaption + "\n"))
        << printed.toStdString();
    // The row above would not show a giro caption printed somewhere else in the letter, so its
    // absence is checked for the whole text.
    EXPECT_EQ(printed.contains(giroCaption), giroCode);
    // The reference heads the letter and stands in its payment block, whatever the payment.
    EXPECT_TRUE(
        printed.contains(c.english ? "Reference: RF18 5390 0754 7034\t" : "Referenz: RF18 5390 0754 7034\t"));
    EXPECT_TRUE(printed.contains(c.english ? "\nPayment reference:\tRF18 5390 0754 7034\n"
                                           : "\nVerwendungszweck:\tRF18 5390 0754 7034\n"))
        << printed.toStdString();
    // A placeholder left unfilled would show up as capitals in angle brackets. The fixture's own
    // text must therefore hold no such word, since typed text is printed unchanged and would fail
    // here too.
    EXPECT_FALSE(printed.contains(QRegularExpression("<[A-Z]+>"))) << printed.toStdString();
}

// Each of the three payments is paired with one delivery, in both languages. That covers every
// sentence once per language but not every pairing, such as cash with a CD. GoogleTest builds the
// test names from the case names, which must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Letters, OrderLetterTest,
    ::testing::Values(
        LetterCase{
            "GermanCashEmail", false, TLetterPayment::Cash, TLetterDelivery::Email, "35 Euro",
            "liegt bar diesem Brief bei.",
            "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt wird mir nach "
            "Eingang meiner Bezahlung per Email zugestellt."},
        LetterCase{
            "GermanCheckPostal", false, TLetterPayment::Check, TLetterDelivery::Postal, "35 Euro",
            "liegt als Scheck, ausgestellt für Henrike Albrecht, bei.",
            "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt wird mir nach "
            "Eingang meiner Bezahlung per Post zugestellt."},
        LetterCase{
            "GermanWireCD", false, TLetterPayment::WireTransfer, TLetterDelivery::CD, "35 Euro",
            "habe ich bereits mit dem Verwendungszweck RF18 5390 0754 7034 und meinem vollständigen Namen an "
            "die unten angegebene Bankverbindung überwiesen.",
            "Nach Eingang meiner Bezahlung wird mir die neuste Version des Programmes auf CD-ROM per Post "
            "zugestellt. Die hierzu erforderliche Pauschalgebühr von 8.95 Euro ist bereits in meiner "
            "Bezahlung enthalten."},
        LetterCase{
            "EnglishCashEmail", true, TLetterPayment::Cash, TLetterDelivery::Email, "$34.85(US) or 35 Euro",
            "Is included cash in this letter.",
            "A registration code which fully unlocks my copy of Belmoth will be returned by e-mail after "
            "my payment has arrived."},
        LetterCase{
            "EnglishCheckPostal", true, TLetterPayment::Check, TLetterDelivery::Postal,
            "$34.85(US) or 35 Euro",
            "is included as a check or money order payable to Henrike Albrecht, in this letter.",
            "A registration code which fully unlocks my copy of Belmoth will be returned by postal mail "
            "after my payment has arrived."},
        LetterCase{
            "EnglishWireCD", true, TLetterPayment::WireTransfer, TLetterDelivery::CD, "$34.85(US) or 35 Euro",
            "has already been submitted by wire transfer to the bank account written below, giving RF18 5390 "
            "0754 7034 and my full name as the payment reference.",
            "The latest version of Belmoth will be returned on CD-ROM after my payment has arrived. The "
            "additional shipping and handling fee of $8.95(US) or 8.95 Euro is already included in my "
            "payment."}),
    [](const ::testing::TestParamInfo<LetterCase>& param) { return std::string(param.param.name); });

// Every placeholder the filler knows, and the two that carry pictures.
const char* const PlaceholderNames[] = {"<FNAME>",
                                        "<LNAME>",
                                        "<ADDRESS>",
                                        "<STATE>",
                                        "<EMAIL>",
                                        "<CITY>",
                                        "<ZIP>",
                                        "<COUNTRY>",
                                        "<PHONE>",
                                        "<FAX>",
                                        "<COMMENTS>",
                                        "<REFERENCE>",
                                        "<INFO>",
                                        "<ANSWERMETHOD>",
                                        "<DATE>",
                                        "<NROFCOPIES>",
                                        "<PRICESTRING>",
                                        "<PAYMENTMETHOD>",
                                        "<VER>",
                                        "<ORDERID>",
                                        "<APPNAME>",
                                        "<VENDORCOMPANY>",
                                        "<VENDORSTREET>",
                                        "<VENDORTOWN>",
                                        "<VENDORCOUNTRY>",
                                        "<ACCOUNTHOLDER>",
                                        "<BANKNAME>",
                                        "<IBAN>",
                                        "<BIC>",
                                        "<GIROCODE>",
                                        "<ORDERCODE>",
                                        "<PAYMENTREFERENCE>",
                                        "<GIROCODECAPTION>",
                                        "<ORDERCODECAPTION>"};

// A field the customer types into, with the placeholder that prints it.
struct TypedField {
    const char* placeholder;
    // Puts the text into the field. This is a plain function pointer, so the lambdas in the list
    // below cannot capture anything.
    void (*type)(TOrderLetterValues&, const QString&);
};

std::ostream& operator<<(std::ostream& stream, const TypedField& field)
{
    return stream << field.placeholder;
}

class TypedTextTest : public ::testing::TestWithParam<TypedField> {};

// Values must not be searched for placeholders once they are inserted. If the filler replaced one
// name after another through the whole letter, a customer typing "<CITY>" as a first name would
// get the city printed there.
TEST_P(TypedTextTest, EveryPlaceholderNameTypedPrintsAsTyped)
{
    const TypedField& field = GetParam();
    const std::string letterTemplate = std::string("[") + field.placeholder + "]";
    for (const char* name : PlaceholderNames) {
        SCOPED_TRACE(name);
        TOrderLetterValues values = Customer(false);
        // The two picture placeholders get values here because a name without a value stays as
        // text anyway; the test would then pass even if typed names were replaced.
        values.RichTextPlaceholders = {{"<GIROCODE>", "{\\b GIRO}"}, {"<ORDERCODE>", "{\\b CODE}"}};
        // The name stands twice in a row, so a replacement of either copy is noticed, and the
        // letters at both ends show that nothing around it is lost. For "<FAX>" the text is
        // "x<FAX><FAX>y".
        const QString typed = QString("x") + name + name + "y";
        field.type(values, typed);
        // Angle brackets and letters need no escape in rich text, so the raw result can be
        // compared with the typed text directly.
        EXPECT_EQ(FillOrderLetter(letterTemplate, values), "[" + typed.toStdString() + "]");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedTextTest,
    ::testing::Values(
        TypedField{"<FNAME>", [](TOrderLetterValues& order, const QString& text) { order.FirstName = text; }},
        TypedField{"<LNAME>", [](TOrderLetterValues& order, const QString& text) { order.LastName = text; }},
        TypedField{"<ADDRESS>",
                   [](TOrderLetterValues& order, const QString& text) { order.AddressLines = {text}; }},
        TypedField{"<STATE>", [](TOrderLetterValues& order, const QString& text) { order.State = text; }},
        TypedField{"<EMAIL>", [](TOrderLetterValues& order, const QString& text) { order.Email = text; }},
        TypedField{"<CITY>", [](TOrderLetterValues& order, const QString& text) { order.City = text; }},
        TypedField{"<ZIP>", [](TOrderLetterValues& order, const QString& text) { order.Zip = text; }},
        TypedField{"<COUNTRY>", [](TOrderLetterValues& order, const QString& text) { order.Country = text; }},
        TypedField{"<PHONE>", [](TOrderLetterValues& order, const QString& text) { order.Phone = text; }},
        TypedField{"<FAX>", [](TOrderLetterValues& order, const QString& text) { order.Fax = text; }},
        TypedField{"<COMMENTS>",
                   [](TOrderLetterValues& order, const QString& text) { order.CommentLines = {text}; }},
        TypedField{"<INFO>",
                   [](TOrderLetterValues& order, const QString& text) { order.InfoLines = {text}; }}),
    [](const ::testing::TestParamInfo<TypedField>& param) {
        // Test names may not contain angle brackets, so the first and last characters are dropped:
        // "<FNAME>" has 7 characters, and the 5 from position 1 give "FNAME".
        const std::string placeholder = param.param.placeholder;
        return placeholder.substr(1, placeholder.size() - 2);
    });

TEST(OrderLetter, EachPlaceholderOfTheTemplateIsFilledWhereverItStands)
{
    TOrderLetterValues values = Customer(false);
    values.FirstName = "Max";
    values.CommentLines = {"note"};
    values.RichTextPlaceholders = {{"<GIROCODE>", "{\\pict x}"}, {"<FNAME>", "not this"}};
    // An opening bracket that starts no known name is plain text, and a placeholder may begin
    // right behind it. In "<DATE<FNAME>>" the "<DATE" stays, the inner name becomes "Max" and the
    // last bracket stays, which gives "<DATEMax>". Names are matched with their case, and an
    // unknown name is left as it is.
    const std::string filled = FillOrderLetter(
        "<<FNAME>>|<COMMENTS><COMMENTS>|<VER>|<UNKNOWN>|<fname>|<FNAME|<GIROCODE>|<DATE<FNAME>>", values);
    // A rich-text value is inserted as given; a name the table already fills keeps its value.
    EXPECT_EQ(filled, "<Max>|notenote|2.5|<UNKNOWN>|<fname>|<FNAME|{\\pict x}|<DATEMax>");
}

// Pasting a placeholder into a memo over and over: every copy is text, so the letter grows
// with what was typed and no faster.
TEST(OrderLetter, TheLettersSizeIsLinearInTheCustomersText)
{
    const std::string letterTemplate = Template(true);
    for (const int copies : {300, 3000}) {
        SCOPED_TRACE(copies);
        TOrderLetterValues values = Customer(true);
        values.CommentLines = {QString("<COMMENTS>").repeated(copies)};
        values.InfoLines = {QString("<INFO><COMMENTS>").repeated(copies)};
        const std::size_t typed =
            static_cast<std::size_t>(values.CommentLines[0].size() + values.InfoLines[0].size());
        // The typed characters need no escapes, so the factor of 2 is ample, and the 2000 leave
        // room for the other values. With 300 copies, 3000 + 4800 = 7800 characters are typed and
        // may add at most 17600 bytes. Were the comments expanded inside the info text, its 300
        // copies of 3000 characters would add 900000.
        EXPECT_LT(FillOrderLetter(letterTemplate, values).size(), letterTemplate.size() + 2 * typed + 2000);
    }
}

struct UnicodeCase {
    const char* name;
    const char* typed;
    const char* rtf;
};

std::ostream& operator<<(std::ostream& stream, const UnicodeCase& unicodeCase)
{
    return stream << unicodeCase.name;
}

class UnicodeTextTest : public ::testing::TestWithParam<UnicodeCase> {};

// A character code page 1252 lacks is written as \uN with its nearest 1252 character for
// readers without Unicode, and our own reader prints the character itself.
TEST_P(UnicodeTextTest, TheLetterKeepsEveryCharacter)
{
    const UnicodeCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    // The exact rich text is checked first, because the printed letter alone would not show which
    // fallback character was written.
    EXPECT_EQ(RtfText(typed), c.rtf);
    TOrderLetterValues values = Customer(false);
    values.LastName = typed;
    // Two lines put the last character directly before a line break. Where it is written with a
    // fallback, as in the Greek case, the reader must skip that one character and still see the
    // break.
    values.AddressLines = {typed, typed};
    const QString printed = PrintedText(FillOrderLetter(Template(false), values));
    EXPECT_TRUE(printed.contains(QString("Jürgen ") + typed)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(typed + "\n" + typed)) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnicodeTextTest,
    ::testing::Values(UnicodeCase{"Turkish", "Şahin", "\\u350 Sahin"},
                      UnicodeCase{"Polish", "Łódź", "\\u321 L\\'f3d\\u378 z"},
                      UnicodeCase{"Czech", "Dvořák", "Dvo\\u345 r\\'e1k"},
                      UnicodeCase{"Greek", "Ωμέγα", "\\u937 ?\\u956 ?\\u941 ?\\u947 ?\\u945 ?"},
                      UnicodeCase{"OutsideTheBasicPlane", "a𝔄b", "a\\u-10187 ?\\u-8956 ?b"},
                      UnicodeCase{"BlankEndsTheNumber", "x₂{", "x\\u8322 ?\\{"},
                      UnicodeCase{"CodePage1252Itself", "€ Œ ü", "\\'80 \\'8c \\'fc"}),
    [](const ::testing::TestParamInfo<UnicodeCase>& param) { return std::string(param.param.name); });

TEST(OrderLetter, BothTemplatesPrintTheVendorFromTheProductSettings)
{
    using namespace ProductSettings;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        const std::string letterTemplate = Template(english);
        // The template holds none of the vendor's values: a vendor changes them in one place.
        for (const std::string_view value : {CompanyName, Street, PostalCodeAndTown, Iban, BankCode,
                                             AccountNumber, Bic, BankNameGerman, BankNameEnglish, PayeeName})
            EXPECT_EQ(letterTemplate.find(value), std::string::npos) << value;

        // The customer values are used unchanged, so the vendor's details printed here must have
        // come with them from the product settings.
        const QString printed = PrintedText(FillOrderLetter(letterTemplate, Customer(english)));
        const QString company = ToQString(std::string(CompanyName));
        // The lines are compared as one block, so their order and the absence of blank lines
        // between them count too. Department and country follow the letter's language; company,
        // street and town are the same in both.
        const QString address = company + "\n" + (english ? "Order Department" : "Bestellabteilung") + "\n" +
                                ToQString(std::string(Street)) + "\n" +
                                ToQString(std::string(PostalCodeAndTown)) + "\n" +
                                ToQString(std::string(english ? CountryEnglish : CountryGerman));
        EXPECT_TRUE(printed.contains(address)) << printed.toStdString();
        const QString bank = ToQString(std::string(english ? BankNameEnglish : BankNameGerman));
        // The search starts at the colon, so the label of the account holder is not checked. The
        // IBAN is expected in groups, as the ungrouped value of the settings does not appear in
        // this form.
        EXPECT_TRUE(printed.contains(":\t" + ToQString(std::string(AccountHolder)) + "\nBank:\t" + bank +
                                     "\nIBAN:\t" + ToQString(InGroupsOfFour(Iban)) + "\n"))
            << printed.toStdString();
        EXPECT_TRUE(printed.contains(":\t" + ToQString(std::string(Bic)) + "\n")) << printed.toStdString();
    }
}

TEST(OrderLetter, TheVendorsIbanIsPrintedInGroupsAndHoldsTheNationalAccount)
{
    // The last group may be shorter: 22 characters make five groups of four and one of two, with
    // no blank at the end.
    EXPECT_EQ(InGroupsOfFour("DE32370199004711081500"), "DE32 3701 9900 4711 0815 00");
    const std::string iban(ProductSettings::Iban);
    // A German IBAN is the country code and two check digits, then eight digits of bank code and
    // ten of account number. In the example above these are 37019900 and 4711081500. The settings
    // hold the account in both forms, so they have to be changed together, and a short account
    // number needs its leading zeros.
    EXPECT_EQ(iban.substr(4, 8), ProductSettings::BankCode);
    EXPECT_EQ(iban.substr(12), ProductSettings::AccountNumber);
}

TEST(OrderLetter, TheCustomersLinesBecomeRichTextLineBreaks)
{
    TOrderLetterValues values = Customer(true);
    // One line for each kind of character that cannot go into rich text as typed: the tab becomes
    // a blank, while braces and the backslash get a backslash in front. The blank after \line ends
    // the control word and is not printed.
    values.AddressLines = {"a\tb", "{c}", "\\d"};
    EXPECT_EQ(FillOrderLetter("<ADDRESS>", values), "a b\\line \\{c\\}\\line \\\\d");
    // An address without lines leaves nothing behind, neither the placeholder nor a line break.
    values.AddressLines = {};
    EXPECT_EQ(FillOrderLetter("[<ADDRESS>]", values), "[]");
}

} // namespace
