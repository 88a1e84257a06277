/*
 * Feeds short RTF strings to the reader and compares the QTextDocument it fills with the expected
 * text, character formats and paragraph formats. A table of cases covers the plain text. The
 * formatting tests look a word up in the result and check the format of the run or paragraph that
 * holds it. The lookup takes the first match in document order, so a word used for it must not
 * occur earlier inside another run. The last tests cover a document that already has content and a
 * file that does not exist.
 */
#include "RtfReader.h"
#include "RtfTestSupport.h"

#include "ErrorMessage.h"

#include <QFont>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    std::string rtf;
    QString expected;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the case's name
// and not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& stream, const TextCase& textCase)
{
    return stream << textCase.name;
}

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

// The raw text keeps U+2029, U+2028 and the no-break space as they are. toPlainText would turn
// both separators into "\n" and the no-break space into a blank, and the cases for \par, \line and
// \~ could no longer tell them apart.
TEST_P(RtfTextTest, ReadsTheTextOfEveryParagraph)
{
    QTextDocument document;
    ReadRtf(GetParam().rtf, document);
    EXPECT_EQ(document.toRawText(), GetParam().expected) << GetParam().rtf;
}

const QChar Par = QChar::ParagraphSeparator;
const QChar Line = QChar::LineSeparator;

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfTextTest,
    ::testing::Values(
        TextCase{"paragraphs", R"({\rtf1 one\par two\par three})", QString("one%1two%1three").arg(Par)},
        TextCase{"raw line breaks are ignored", "{\\rtf1 one\r\ntwo\ntw\ro}", "onetwotwo"},
        TextCase{"escaped line break is a paragraph", "{\\rtf1 a\\\r\nb}", QString("a%1b").arg(Par)},
        TextCase{"line and tab", R"({\rtf1 a\line b\tab c})", QString("a%1b\tc").arg(Line)},
        TextCase{"control word ends at a space it swallows", R"({\rtf1 \b bold\b0  plain})", "bold plain"},
        TextCase{"control word ends at a non-letter", R"({\rtf1 \b0,x})", ",x"},
        TextCase{"escaped specials", R"({\rtf1 \\ \{ \}})", "\\ { }"},
        TextCase{"hex bytes are code page 1252", R"({\rtf1 \'e4\'f6\'fc\'df\'80\'93\'94})",
                 QString::fromUtf8("äöüß€“”")},
        TextCase{"raw 8-bit bytes are code page 1252", "{\\rtf1 K\xf6ln \x80}", QString::fromUtf8("Köln €")},
        TextCase{"unicode with its fallback skipped", R"({\rtf1 \u8364?x\u252\'fcy})",
                 QString::fromUtf8("€xüy")},
        TextCase{"fallback of two characters", R"({\rtf1\uc2 \u8364ab c})", QString::fromUtf8("€ c")},
        TextCase{"no fallback", R"({\rtf1\uc0 \u8364 c})", QString::fromUtf8("€c")},
        TextCase{"fallback count is restored after a group", R"({\rtf1 {\uc2 \u8364ab}\u8364?c})",
                 QString::fromUtf8("€€c")},
        TextCase{"negative unicode", R"({\rtf1 \u-3?})", QString(QChar(0xFFFD))},
        TextCase{"symbols", R"({\rtf1 a\~b\_c\-d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                 QString::fromUtf8("a\u00a0b\u2011cd—–•‘’“”")},
        TextCase{"font and colour tables are not text",
                 R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}Hi})", "Hi"},
        TextCase{
            "skipped destinations",
            R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}{\*\generator G}X})",
            "X"},
        TextCase{"unknown starred destination", R"({\rtf1 a{\*\mystery b{c}}d})", "ad"},
        TextCase{"unknown control words are ignored", R"({\rtf1 a\mystery42 b\zz c})", "abc"},
        TextCase{"field shows its result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
                 "link"},
        TextCase{"binary data may hold braces", "{\\rtf1 a{\\pict\\bin6 }}{\\x}}b}", "ab"},
        TextCase{"binary data outside a picture", "{\\rtf1 a\\bin3 xyzb}", "ab"},
        TextCase{"text after the document is not read", R"({\rtf1 a}b{c})", "a"},
        TextCase{"page break ends a paragraph", R"({\rtf1 a\page b})", QString("a%1b").arg(Par)},
        TextCase{"not rich text is plain text", "Line 1\r\nL\xe4ne 2\rLine 3",
                 QString::fromUtf8("Line 1%1Läne 2%1Line 3").arg(Par)}));

TEST(RtfFormatting, CharacterFormatsFollowTheGroups)
{
    QTextDocument document;
    // \deff1 makes the second font the default, so unmarked text is Arial although \f0 comes first
    // in the table. The colour table starts with an empty entry, which is number 0, so \cf1 is the
    // red one and \highlight2 the blue one.
    ReadRtf(
        R"({\rtf1\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}})"
        R"({\colortbl;\red192\green0\blue0;\red0\green0\blue255;})"
        R"(plain {\b bold {\i both} }{\ul under}{\f0\fs40 big}{\cf1 red}{\highlight2 marked}{\super up} back)"
        R"(\b on\b0 off\plain reset})",
        document);

    EXPECT_EQ(FormatOf(document, "plain").fontFamilies().toStringList(), QStringList{"Arial"});
    // No \fs has been read at this point, so this is the size a document starts with. \fs counts
    // half points, which is why \fs40 is expected as 20 further down.
    EXPECT_EQ(FormatOf(document, "plain").fontPointSize(), 12.0);
    EXPECT_EQ(FormatOf(document, "plain").fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatOf(document, "bold").fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatOf(document, "bold").fontItalic());
    // The inner group adds italics to the bold it inherits from the group around it.
    EXPECT_EQ(FormatOf(document, "both").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(document, "both").fontItalic());
    EXPECT_TRUE(FormatOf(document, "under").fontUnderline());
    EXPECT_EQ(FormatOf(document, "big").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(FormatOf(document, "big").fontPointSize(), 20.0);
    EXPECT_EQ(FormatOf(document, "red").foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(FormatOf(document, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatOf(document, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Asks for the property and not for black: the end of the coloured group has to take the
    // colour away, not set another one.
    EXPECT_FALSE(FormatOf(document, "back").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(FormatOf(document, "back").fontUnderline());
    // Here \b and \b0 switch the weight within one group, without a brace to restore it.
    EXPECT_EQ(FormatOf(document, "on").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(document, "off").fontWeight(), QFont::Normal);
}

TEST(RtfFormatting, ParagraphFormatsApplyAtTheParagraphMark)
{
    QTextDocument document;
    // A new paragraph inherits the format of the one before, so each \pard is needed to drop the
    // previous alignment and margins before the next ones are set.
    ReadRtf(R"({\rtf1\qc centred\par\pard\qr right\par\pard\qj\li1440\ri720\fi-360\sb240\sa120 indented\par)"
            R"(\pard plain\page next})",
            document);

    EXPECT_EQ(BlockFormatOf(document, "centred").alignment(), Qt::AlignHCenter);
    EXPECT_EQ(BlockFormatOf(document, "right").alignment(), Qt::AlignRight);
    const QTextBlockFormat indented = BlockFormatOf(document, "indented");
    EXPECT_EQ(indented.alignment(), Qt::AlignJustify);
    // 15 twips to the pixel of 96 per inch.
    EXPECT_EQ(indented.leftMargin(), 96.0);
    EXPECT_EQ(indented.rightMargin(), 48.0);
    // A negative indent hangs the first line to the left of the margin: it starts at 96 - 24 = 72
    // pixels.
    EXPECT_EQ(indented.textIndent(), -24.0);
    EXPECT_EQ(indented.topMargin(), 16.0);
    EXPECT_EQ(indented.bottomMargin(), 8.0);
    EXPECT_EQ(BlockFormatOf(document, "plain").alignment(), Qt::AlignLeft);
    EXPECT_EQ(BlockFormatOf(document, "plain").leftMargin(), 0.0);
    // The break is kept as a property of the paragraph after \page. The paragraph before it ends
    // there and keeps the automatic policy.
    EXPECT_EQ(BlockFormatOf(document, "next").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(BlockFormatOf(document, "plain").pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

TEST(RtfFormatting, TabStopsBelongToTheParagraph)
{
    QTextDocument document;
    // The two \tx add up to a list, which lasts through \par and is emptied by \pard, so "c" still
    // has both stops and "d" has none.
    ReadRtf(R"({\rtf1\tx1440\tx2880 a\tab b\par c\par\pard d})", document);
    const QList<QTextOption::Tab> stops = BlockFormatOf(document, "a").tabPositions();
    // An assertion that ends the test, because the next lines index into the list.
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].position, 96.0);
    EXPECT_EQ(stops[1].position, 192.0);
    EXPECT_EQ(BlockFormatOf(document, "c").tabPositions().size(), 2);
    EXPECT_TRUE(BlockFormatOf(document, "d").tabPositions().isEmpty());
}

TEST(RtfFormatting, ParagraphFormatIsRestoredWithItsGroup)
{
    QTextDocument document;
    // The \par stands inside the group, so "inner" is finished while \qc still holds. The closing
    // brace then brings back the left alignment for "outer".
    ReadRtf(R"({\rtf1{\qc inner\par}outer\par})", document);
    EXPECT_EQ(BlockFormatOf(document, "inner").alignment(), Qt::AlignHCenter);
    EXPECT_EQ(BlockFormatOf(document, "outer").alignment(), Qt::AlignLeft);
}

TEST(RtfFile, ReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    document.setPlainText("old");
    ReadRtf(R"({\rtf1 new})", document);
    EXPECT_EQ(document.toPlainText(), "new");
}

TEST(RtfFile, MissingFileRaisesTheFileError)
{
    QTextDocument document;
    const std::string name = std::string(BELMOTH_TEST_DATA_DIR) + "/rtf/missing.rtf";
    // The whole message is compared, so the path has to appear in it just as it was passed in.
    EXPECT_EQ(ErrorMessageOf([&] { LoadRtfFile(name, document); }), "Cannot open file " + name);
}

} // namespace
