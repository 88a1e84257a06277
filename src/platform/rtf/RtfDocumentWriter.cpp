/*
 * Turns formatted text, paragraph ends and pictures into edits at one cursor of a QTextDocument,
 * converting twips to pixels and half-points to points. Text waits in a buffer while its
 * formatting stays the same, so whatever ends a paragraph or inserts something else flushes it
 * first to keep the order. Paragraph formatting is applied to the block when it ends, not when it
 * starts. Finish has to be the last call, because it writes the buffered text and formats the last
 * block.
 */
#include "RtfDocumentWriter.h"

#include <QFont>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace {

// Lengths beyond a page's width only make hostile input slow to lay out.
constexpr int LargestLengthTwips = 31680;
constexpr int SmallestHalfPoints = 2;
constexpr int LargestHalfPoints = 2000;
constexpr std::size_t LargestColourTable = 4096;

// Clamps first, then divides: 1440 twips give 96 pixels, and -200 with a smallest value of 0 gives
// 0.
double Pixels(int twips, int smallest)
{
    return std::clamp(twips, smallest, LargestLengthTwips) / double(TwipsPerPixel);
}

} // namespace

RtfDocumentWriter::RtfDocumentWriter(QTextDocument& document) : Cursor(&document)
{
}

void RtfDocumentWriter::AddFont(int number, const QString& family)
{
    Fonts[number] = family;
}

void RtfDocumentWriter::AddColour(const QColor& colour)
{
    if (Colours.size() < LargestColourTable)
        Colours.push_back(colour);
}

void RtfDocumentWriter::AppendText(const QString& text, const RtfCharacterFormat& format)
{
    if (text.isEmpty())
        return;
    // Equal formatting extends the buffered run; a change writes the old run out before
    // PendingFormat is overwritten.
    if (!Pending.isEmpty() && !(format == PendingFormat))
        Flush();
    PendingFormat = format;
    Pending += text;
}

void RtfDocumentWriter::EndParagraph(const RtfParagraphFormat& paragraph, const RtfCharacterFormat& character)
{
    Flush();
    ApplyBlockFormat(paragraph);
    // The new block starts with an empty format, so it inherits no margins or page break; its own
    // format comes when it ends. The character format applies to the block even while it has no
    // text.
    Cursor.insertBlock(QTextBlockFormat(), CharFormat(character));
}

void RtfDocumentWriter::BreakPage(const RtfParagraphFormat& paragraph, const RtfCharacterFormat& character)
{
    EndParagraph(paragraph, character);
    // Set after EndParagraph, which clears the flag while formatting the block just ended. The
    // break thus belongs to the next block.
    PageBreakBeforeBlock = true;
}

void RtfDocumentWriter::InsertImage(const QImage& image, long long widthTwips, long long heightTwips,
                                    const RtfCharacterFormat& format)
{
    Flush();
    const QUrl name(QStringLiteral("rtf-picture:%1").arg(++ImageCount));
    Cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    // Printing lays the document out again for the printer and scales the picture with its
    // resolution, as it scales the text: the size on paper stays.
    QTextImageFormat picture;
    // Merged before the name and size are set, so those set below are the ones that stay.
    picture.merge(CharFormat(format));
    picture.setName(name.toString());
    picture.setWidth(Pixels(static_cast<int>(std::clamp<long long>(widthTwips, 1, LargestLengthTwips)), 1));
    picture.setHeight(Pixels(static_cast<int>(std::clamp<long long>(heightTwips, 1, LargestLengthTwips)), 1));
    Cursor.insertImage(picture);
}

void RtfDocumentWriter::Finish(const RtfParagraphFormat& paragraph)
{
    Flush();
    ApplyBlockFormat(paragraph);
}

void RtfDocumentWriter::Flush()
{
    if (Pending.isEmpty())
        return;
    Cursor.insertText(Pending, CharFormat(PendingFormat));
    Pending.clear();
}

void RtfDocumentWriter::ApplyBlockFormat(const RtfParagraphFormat& paragraph)
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.Alignment);
    format.setLeftMargin(Pixels(paragraph.LeftIndentTwips, 0));
    format.setRightMargin(Pixels(paragraph.RightIndentTwips, 0));
    // A negative value is kept here, unlike the margins, for hanging indents: -720 twips become
    // -48 pixels.
    format.setTextIndent(Pixels(paragraph.FirstLineIndentTwips, -LargestLengthTwips));
    format.setTopMargin(Pixels(paragraph.SpaceBeforeTwips, 0));
    format.setBottomMargin(Pixels(paragraph.SpaceAfterTwips, 0));
    QList<QTextOption::Tab> tabs;
    for (const int stop : paragraph.TabStopsTwips)
        tabs.append(QTextOption::Tab(Pixels(stop, 0), QTextOption::LeftTab));
    format.setTabPositions(tabs);
    if (PageBreakBeforeBlock)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    PageBreakBeforeBlock = false;
    Cursor.setBlockFormat(format);
}

QTextCharFormat RtfDocumentWriter::CharFormat(const RtfCharacterFormat& format) const
{
    QTextCharFormat result;
    // A negative number stands for no font chosen. The default is looked up when the text is
    // written out, and a number missing from the table leaves the family unset.
    const auto font = Fonts.find(format.Font >= 0 ? format.Font : DefaultFont);
    if (font != Fonts.end() && !font->second.isEmpty())
        result.setFontFamilies({font->second});
    // 24 half-points give 12 points; 0 or a negative size is raised to 1 point.
    result.setFontPointSize(std::clamp(format.HalfPoints, SmallestHalfPoints, LargestHalfPoints) / 2.0);
    result.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.Italic);
    result.setFontUnderline(format.Underline);
    result.setFontStrikeOut(format.StrikeOut);
    if (const QColor* colour = Colour(format.ColourIndex))
        result.setForeground(*colour);
    if (const QColor* colour = Colour(format.HighlightIndex))
        result.setBackground(*colour);
    if (format.VerticalShift != 0)
        result.setVerticalAlignment(format.VerticalShift > 0 ? QTextCharFormat::AlignSuperScript
                                                             : QTextCharFormat::AlignSubScript);
    return result;
}

// Gives null for a negative index, one past the table and an invalid entry, and the caller then
// sets no colour. The pointer is into the vector, so it must not be kept across AddColour.
const QColor* RtfDocumentWriter::Colour(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= Colours.size() || !Colours[index].isValid())
        return nullptr;
    return &Colours[index];
}
