#include "OrderLetterFilling.h"

#include "LineFile.h"
#include "RtfReader.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

std::string Template(bool english)
{
    return JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + (english ? "/ofeng.rtf" : "/ofde.rtf")));
}

// The letter as it prints: the rich text read back, line breaks as "\n".
QString PrintedText(const std::string& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, document);
    return document.toPlainText();
}

QString Text1252(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TOrderLetterValues Customer(bool english)
{
    TOrderLetterValues values;
    values.IsEnglish = english;
    values.FirstName = "J\xfcrgen";
    values.LastName = "Wei\xdf \\{Gro\xdf}";
    values.AddressLines = {"Hinterhof 3", "c/o {Meyer} & S\xf6hne"};
    values.State = "NRW";
    values.Email = "jw@example.org";
    values.City = "K\xf6ln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Phone = "0221 12345";
    values.Fax = "0221 12346";
    values.CommentLines = {"Bitte schnell\\", "liefern."};
    values.WhereFound = "Zeitschrift";
    values.InfoLines = {"c't 5/2024"};
    values.Date = "01.02.2024";
    values.Licences = 3;
    values.OrderId = "A1B2C3";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.PriceDollar = "$34.85(US)";
    values.PriceEuro = "35 Euro";
    values.CdSurchargeDollar = "$8.95(US)";
    values.CdSurchargeEuro = "8.95 Euro";
    return values;
}

struct LetterCase {
    const char* name;
    bool english;
    TLetterPayment payment;
    TLetterDelivery delivery;
    const char* priceLine;
    const char* paymentSentence;
    const char* deliverySentence;
};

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

    EXPECT_EQ(PriceLine(values), c.priceLine);
    const QString printed = PrintedText(FillOrderLetter(Template(c.english), values));

    EXPECT_TRUE(printed.contains(Text1252(c.paymentSentence))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Text1252(c.deliverySentence))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Text1252(c.priceLine)));
    // Customer text prints exactly as typed, "\", "{" and "}" included, memo lines kept apart.
    EXPECT_TRUE(printed.contains(Text1252("Jürgen Weiß \\{Groß}")));
    EXPECT_TRUE(printed.contains(Text1252("Hinterhof 3\nc/o {Meyer} & Söhne")));
    EXPECT_TRUE(printed.contains(Text1252("Bitte schnell\\\nliefern.")));
    EXPECT_TRUE(printed.contains(Text1252("50667 Köln")));
    EXPECT_TRUE(printed.contains("A1B2C3"));
    EXPECT_TRUE(printed.contains("01.02.2024"));
    EXPECT_TRUE(printed.contains("c't 5/2024"));
    EXPECT_TRUE(printed.contains(c.english ? "(version 0)" : "(Version 0)"));
    EXPECT_FALSE(printed.contains(QRegularExpression("<[A-Z]+>"))) << printed.toStdString();
}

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
            "habe ich bereits an die unten angegebene Bankverbindung überwiesen.",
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
            "has already been submitted by wire transfer to the bank account written below.",
            "The latest version of Belmoth will be returned on CD-ROM after my payment has arrived. The "
            "additional shipping and handling fee of $8.95(US) or 8.95 Euro is already included in my "
            "payment."}),
    [](const ::testing::TestParamInfo<LetterCase>& param) { return std::string(param.param.name); });

TEST(OrderLetter, PassesRunInTheirOrderOverTheWholeText)
{
    TOrderLetterValues values = Customer(false);
    values.FirstName = "<FNAME>";
    values.LastName = "<DATE>";
    values.CommentLines = {"note"};
    values.WhereFound = "<COMMENTS>";
    const std::string filled = FillOrderLetter(
        "[<FNAME>|<LNAME>|<COMMENTS>|<REFERENCE>|<COMMENTS>|<VER>|<UNKNOWN>|<fname>]", values);
    // A value holding its own placeholder is inserted once; one holding a later placeholder
    // is filled by that later pass; "<COMMENTS>" brought in by pass 12 is met by pass 14.
    EXPECT_EQ(filled, "[<FNAME>|01.02.2024|note|note|note|0|<UNKNOWN>|<fname>]");
}

TEST(OrderLetter, TheCustomersLinesBecomeRichTextLineBreaks)
{
    TOrderLetterValues values = Customer(true);
    values.AddressLines = {"a\tb", "{c}", "\\d"};
    EXPECT_EQ(FillOrderLetter("<ADDRESS>", values), "a\\tab b\\line \\{c\\}\\line \\\\d");
    values.AddressLines = {};
    EXPECT_EQ(FillOrderLetter("[<ADDRESS>]", values), "[]");
}

} // namespace
