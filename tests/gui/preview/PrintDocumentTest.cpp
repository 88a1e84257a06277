#include "PrintDocument.h"

#include "PdfTools.h"
#include "RtfReader.h"

#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct PageRectCase {
    int dpiX;
    int dpiY;
    int width;
    int height;
    QRect expected;
};

TEST(HalfInchPageRect, InsetsHalfTheResolutionTruncated)
{
    const PageRectCase cases[] = {
        {600, 600, 4800, 6600, QRect(300, 300, 4200, 6000)},
        {203, 203, 1624, 2233, QRect(101, 101, 1422, 2031)},
        {300, 150, 2400, 1650, QRect(150, 75, 2100, 1500)},
    };
    for (const PageRectCase& c : cases)
        EXPECT_EQ(HalfInchPageRect(c.dpiX, c.dpiY, c.width, c.height), c.expected) << c.dpiX << "x" << c.dpiY;
}

struct TPrinted {
    int Pages = 0;
    QString Text;
};

// The RTF document printed on A4, as a viewer reads the PDF.
TPrinted Printed(const std::string& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, document);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const QTemporaryDir directory;
    const QString path = directory.filePath("letter.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DocumentPdf(document, a4, "Order Form")) < 0)
        return {};
    file.close();
    return {PdfInfo(path).value("Pages").toInt(), PdfText(path)};
}

// Numbered lines of 12 points, one paragraph each; 54 of them fill an A4 page inside the
// half-inch margins.
std::string NumberedLines(int count)
{
    std::string rtf = "{\\rtf1 ";
    for (int line = 1; line <= count; ++line)
        rtf += "Line " + std::to_string(line) + " of the letter\\par ";
    return rtf + "}";
}

TEST(PrintDocument, ALongLetterTakesAsManyPagesAsItNeeds)
{
    EXPECT_EQ(Printed("{\\rtf1 Short letter\\par}").Pages, 1);
    EXPECT_EQ(Printed(NumberedLines(54)).Pages, 1);
    // 150 lines do not fit on two pages.
    const TPrinted longLetter = Printed(NumberedLines(150));
    EXPECT_GE(longLetter.Pages, 3);
    EXPECT_LE(longLetter.Pages, 4);
    EXPECT_TRUE(longLetter.Text.contains("Line 150 of the letter"));
    EXPECT_EQ(Printed("{\\rtf1 one\\page two\\page three}").Pages, 3);
}

// A letter a few lines too long for one page is printed whole on it, a little smaller, instead
// of leaving its last lines alone on a second page; a letter much too long is not shrunk.
TEST(PrintDocument, ALetterAFewLinesTooLongIsPrintedSmallerOnOnePage)
{
    const TPrinted fewLinesOver = Printed(NumberedLines(58));
    EXPECT_EQ(fewLinesOver.Pages, 1);
    for (int line = 1; line <= 58; ++line)
        EXPECT_TRUE(fewLinesOver.Text.contains(QString("Line %1 of the letter").arg(line))) << line;
    EXPECT_EQ(Printed(NumberedLines(64)).Pages, 2);
}

} // namespace
