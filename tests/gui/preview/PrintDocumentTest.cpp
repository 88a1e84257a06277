#include "PrintDocument.h"

#include "RtfReader.h"

#include <QPageLayout>
#include <QRegularExpression>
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

int PrintedPages(const std::string& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, document);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const QString pdf = QString::fromLatin1(DocumentPdf(document, a4, "Vessory Order Form"));
    return int(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST(PrintDocument, ALongLetterTakesAsManyPagesAsItNeeds)
{
    std::string paragraphs;
    for (int i = 0; i < 150; ++i)
        paragraphs += "Line of the letter\\par ";
    EXPECT_EQ(PrintedPages("{\\rtf1 Short letter\\par}"), 1);
    const int pages = PrintedPages("{\\rtf1 " + paragraphs + "}");
    // 150 lines of 12 points do not fit on two pages with half-inch margins.
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 4);
    EXPECT_EQ(PrintedPages("{\\rtf1 one\\page two\\page three}"), 3);
}

} // namespace
