/*
 * Gives ReadRtf input that is nested too deeply, holds absurd numbers or breaks off anywhere. No
 * case expects an error: the reader has to come to an end and leave the text it could make out in
 * the document. Where formatting survives, it is checked to be bounded or back at its outer state.
 */
#include "RtfReader.h"
#include "RtfTestSupport.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(RtfHostileInput, DeepNestingKeepsTheTextAndTheOuterFormat)
{
    // A reader that called itself for each group could run out of stack at this depth. The word
    // "after" is normal again only if the closing braces are matched beyond whatever depth the
    // reader keeps formats for.
    const std::size_t depth = 100000;
    QTextDocument document;
    ReadRtf("{\\rtf1 " + Repeated("{\\b ", depth) + "deep" + Repeated("}", depth) + " after}", document);
    EXPECT_EQ(document.toPlainText(), "deep after");
    EXPECT_EQ(FormatOf(document, "deep").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(document, "after").fontWeight(), QFont::Normal);
}

TEST(RtfHostileInput, NumbersOfAnySizeAreBounded)
{
    QTextDocument document;
    // With 5000 digits the number fits no integer type, so it has to be bounded while it is being
    // read.
    const std::string huge = std::string(5000, '9');
    ReadRtf("{\\rtf1{\\colortbl;\\red" + huge + "\\green-" + huge + "\\blue7;}\\fs" + huge + "\\li" + huge +
                "\\fi-" + huge + "\\cf1\\uc" + huge + " big\\par\\pard\\fs-" + huge + "\\cf" + huge +
                " small\\u" + huge + " x}",
            document);
    EXPECT_EQ(document.toPlainText(), QString("big\nsmall") + QChar(0xFFFD));
    const QTextCharFormat big = FormatOf(document, "big");
    EXPECT_EQ(big.fontPointSize(), 1000.0);
    EXPECT_EQ(big.foreground().color(), QColor(255, 0, 7));
    // Indents stop at 31680 twips, which is 22 inches or 2112 pixels, in both directions.
    EXPECT_EQ(BlockFormatOf(document, "big").leftMargin(), 31680 / 15.0);
    EXPECT_EQ(BlockFormatOf(document, "big").textIndent(), -31680 / 15.0);
    EXPECT_EQ(FormatOf(document, "small").fontPointSize(), 1.0);
    // The colour number lies far beyond the table, so no colour is set at all.
    EXPECT_FALSE(FormatOf(document, "small").hasProperty(QTextFormat::ForegroundBrush));
}

struct DamagedCase {
    const char* name;
    std::string rtf;
    QString expected;
};

// GoogleTest prints a failing parameter with this, so the report shows the case's name and not its
// bytes.
std::ostream& operator<<(std::ostream& stream, const DamagedCase& damaged)
{
    return stream << damaged.name;
}

class RtfDamagedInputTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RtfDamagedInputTest, ReadsWhatIsThere)
{
    QTextDocument document;
    ReadRtf(GetParam().rtf, document);
    EXPECT_EQ(document.toPlainText(), GetParam().expected);
}

// Broken hex escapes lose the backslash and quote, and the characters after them stay as text:
// "\'4" gives "4" and "\'zz" gives "zz". A binary length beyond the input takes all that is left,
// the "b" included, while a negative one takes nothing. The last case passes the length 11 because
// a plain literal would end at its nul byte.
INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfDamagedInputTest,
    ::testing::Values(DamagedCase{"empty", "", ""}, DamagedCase{"header only", "{\\rtf", ""},
                      DamagedCase{"unclosed document", "{\\rtf1 open\\par text", "open\ntext"},
                      DamagedCase{"cut in a hex byte", "{\\rtf1 a\\'4", "a4"},
                      DamagedCase{"bad hex digits", "{\\rtf1 a\\'zzb}", "azzb"},
                      DamagedCase{"cut after a backslash", "{\\rtf1 a\\", "a"},
                      DamagedCase{"binary longer than the input", "{\\rtf1 a\\bin99999999999 b}", "a"},
                      DamagedCase{"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
                      DamagedCase{"too many closing braces", "{\\rtf1 a}}}}}", "a"},
                      DamagedCase{"cut in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
                      DamagedCase{"long control word", "{\\rtf1 \\" + std::string(10000, 'a') + " b}", "b"},
                      DamagedCase{"nul bytes", std::string("{\\rtf1 a\0b}", 11), "ab"}));

} // namespace
