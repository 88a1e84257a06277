/*
 * Loads whole letters from the test data with LoadRtfFile and checks their text first and their
 * formatting after it. FormatOf and BlockFormatOf are given a piece of the text to say which place
 * is meant, so a change to a letter's wording can also break the checks of its format.
 */
#include "RtfReader.h"
#include "RtfTestSupport.h"

#include <QFont>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The build must define the macro as a string with the test data folder, without a slash at its
// end.
std::string Fixture(const std::string& name)
{
    return std::string(BELMOTH_TEST_DATA_DIR) + "/rtf/" + name;
}

TEST(RtfFixture, ReadsALetterWrittenByLibreOffice)
{
    QTextDocument document;
    LoadRtfFile(Fixture("libreoffice.rtf"), document);

    const std::vector<QString> paragraphs = Paragraphs(document);
    // Stops the test before the indexes below could run past the end; further paragraphs are
    // allowed.
    ASSERT_GE(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0], "Bestellformular");
    EXPECT_EQ(paragraphs[1],
              QString::fromUtf8(
                  "Sehr geehrte Damen und Herren, hiermit bestelle ich drei Lizenzen für Grüße aus Köln."));
    // A line break within a paragraph stays in the paragraph as a line separator and does not
    // start a new one.
    EXPECT_EQ(paragraphs[2], QString::fromUtf8("Eingerückt: kursiv und rot, Preis 35 €.") +
                                 QChar::LineSeparator + "Zweite Zeile\tnach Tabulator");
    EXPECT_EQ(paragraphs[3], QString::fromUtf8("Mit freundlichen Grüßen — Jürgen Weiß"));

    EXPECT_EQ(BlockFormatOf(document, "Bestellformular").alignment(), Qt::AlignHCenter);
    // Margins are in pixels of 96 per inch, so this is one inch, or 1440 twips.
    EXPECT_EQ(BlockFormatOf(document, "Zweite").leftMargin(), 96.0);
    EXPECT_EQ(FormatOf(document, "drei Lizenzen").fontWeight(), QFont::Bold);
    // The same paragraph holds bold and normal text, so bold must end with the words it was set
    // for.
    EXPECT_EQ(FormatOf(document, "hiermit").fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatOf(document, "kursiv").fontItalic());
    EXPECT_EQ(FormatOf(document, "rot").foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(FormatOf(document, "hiermit").fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(FormatOf(document, "hiermit").fontPointSize(), 12.0);
}

TEST(RtfFixture, ReadsALetterInTheStyleOfWordPad)
{
    QTextDocument document;
    LoadRtfFile(Fixture("wordpad-style.rtf"), document);

    const std::vector<QString> paragraphs = Paragraphs(document);
    ASSERT_GE(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0], QString::fromUtf8("Köln, 1.2.2024"));
    EXPECT_EQ(paragraphs[1], QString::fromUtf8("Bestellung von Renée, unterstrichen, blau, Courier."));
    EXPECT_EQ(paragraphs[2],
              QString::fromUtf8("Straße 5") + QChar::LineSeparator + QString::fromUtf8("50667 Köln\tDE"));
    EXPECT_EQ(paragraphs[3], QString::fromUtf8("Ende € 12"));

    EXPECT_EQ(BlockFormatOf(document, "2024").alignment(), Qt::AlignRight);
    // 200 twips at 15 to the pixel, about 13.33; written as a division because the comparison is
    // exact.
    EXPECT_EQ(BlockFormatOf(document, "2024").bottomMargin(), 200 / 15.0);
    // The searched piece stops before the "ß", as "Ren" below stops before the "é", so that plain
    // ASCII literals will do.
    EXPECT_EQ(BlockFormatOf(document, "Stra").leftMargin(), 48.0);
    EXPECT_EQ(FormatOf(document, "Bestellung").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(document, "Bestellung").fontPointSize(), 11.0);
    EXPECT_EQ(FormatOf(document, "Bestellung").fontFamilies().toStringList(), QStringList{"Calibri"});
    EXPECT_TRUE(FormatOf(document, "Ren").fontItalic());
    EXPECT_TRUE(FormatOf(document, "unterstrichen").fontUnderline());
    EXPECT_EQ(FormatOf(document, "blau").foreground().color(), QColor(0, 77, 187));
    EXPECT_EQ(FormatOf(document, "Courier").fontFamilies().toStringList(), QStringList{"Courier New"});
    // The font and its size change together within the paragraph, from 11 point Calibri to 10
    // point Courier New.
    EXPECT_EQ(FormatOf(document, "Courier").fontPointSize(), 10.0);
}

} // namespace
