/*
 * Puts a small PNG picture into RTF as hex digits, reads it with ReadRtf and looks for it in the
 * document. Picture draws it, PictureHex encodes it, and Images lists what the document shows; the
 * name found there leads to the stored image. One table of cases covers the size on paper, the
 * other which pictures are shown and which are left out without harm to the text around them.
 */
#include "RtfReader.h"
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <string>

namespace {

// An 8 x 4 picture with a pixel pattern that shows whether it arrived whole.
QImage Picture()
{
    // A new QImage has undefined pixels, so it is filled before the two marks are set in opposite
    // corners.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(7, 3, qRgb(200, 10, 10));
    return image;
}

std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex().toStdString();
}

std::string PictureHex()
{
    // The buffer writes straight into this array and must be open before the picture is saved. PNG
    // loses nothing, so the pixels can later be compared exactly.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, "PNG");
    return Hex(png);
}

struct ShownImage {
    QString Name;
    double Width = 0;
    double Height = 0;
};

// An image is a fragment of text with an image format, so the walk goes through the blocks and
// their fragments, in document order. Neighbouring characters of one format share a fragment;
// equal images side by side could count as one, which is why the case with two pictures has an "x"
// between them.
std::vector<ShownImage> Images(const QTextDocument& document)
{
    std::vector<ShownImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat format = fragment.fragment().charFormat().toImageFormat();
                images.push_back({format.name(), format.width(), format.height()});
            }
    return images;
}

// Stands in the document's plain text wherever an object is embedded, so the expected texts show
// the picture's place too.
const QString Object = QString(QChar::ObjectReplacementCharacter);

// The properties are control words put after \pngblip; width and height are the expected size in
// document pixels.
struct SizeCase {
    const char* name;
    std::string properties;
    double width;
    double height;
};

std::ostream& operator<<(std::ostream& stream, const SizeCase& sizeCase)
{
    return stream << sizeCase.name;
}

class RtfPictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The document measures in pixels of 96 per inch, 15 twips each; printing scales them to
// the printer's resolution.
TEST_P(RtfPictureSizeTest, PngPictureIsShownAtItsSizeOnPaper)
{
    QTextDocument document;
    // The blank ends the last control word. Without it the first digits of the data, 8950 in a
    // PNG, would be read as part of that word's number: \pich4 would become \pich48950 and more.
    ReadRtf("{\\rtf1 a{\\pict\\pngblip" + GetParam().properties + " " + PictureHex() + "}b}", document);
    EXPECT_EQ(document.toPlainText(), "a" + Object + "b");
    const std::vector<ShownImage> images = Images(document);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_DOUBLE_EQ(images[0].Width, GetParam().width);
    EXPECT_DOUBLE_EQ(images[0].Height, GetParam().height);
    // Scaling affects only the size in the format; the stored image keeps its 8 x 4 pixels. It is
    // brought to the format of Picture before comparing, as a decoded PNG may have another.
    const QImage shown = document.resource(QTextDocument::ImageResource, images[0].Name).value<QImage>();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), Picture());
}

// A goal of 1500 twips is 1500 / 15 = 100 pixels, and 50 percent of it is 50. Without a usable
// goal the picture's own 8 x 4 pixels count, so 200 and 50 percent give 16 x 2. In the last case
// the goal is one pixel each way: a scale of 0 still leaves one twip, 1 / 15 of a pixel, and 99999
// percent is held at 1000, which gives 10.
INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfPictureSizeTest,
    ::testing::Values(
        SizeCase{"goal size", "\\picw8\\pich4\\picwgoal1500\\pichgoal750", 100, 50},
        SizeCase{"goal size scaled", "\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200", 50, 100},
        SizeCase{"pixel for pixel without a goal", "\\picw8\\pich4", 8, 4},
        SizeCase{"pixels scaled", "\\picscalex200\\picscaley50", 16, 2},
        SizeCase{"negative goal is ignored", "\\picwgoal-1500\\pichgoal-750", 8, 4},
        SizeCase{"goal larger than a page is bounded", "\\picwgoal99999999\\pichgoal750", 31680 / 15.0, 50},
        SizeCase{"scales are bounded", "\\picwgoal15\\pichgoal15\\picscalex0\\picscaley99999", 1 / 15.0,
                 10}));

// The text is what must remain around the picture, and the count is how many images the document
// may show.
struct PictureCase {
    const char* name;
    std::string rtf;
    QString text;
    std::size_t images;
};

std::ostream& operator<<(std::ostream& stream, const PictureCase& pictureCase)
{
    return stream << pictureCase.name;
}

class RtfPictureDataTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RtfPictureDataTest, ShowsWholePngPicturesAndSkipsTheRest)
{
    QTextDocument document;
    ReadRtf(GetParam().rtf, document);
    EXPECT_EQ(document.toPlainText(), GetParam().text);
    EXPECT_EQ(Images(document).size(), GetParam().images);
    // Asking for the size after setting a width makes the document lay itself out, so a picture
    // that breaks the layout shows up here; the size itself does not matter.
    document.setTextWidth(500);
    static_cast<void>(document.size());
}

// The digits are in lower case, as toHex writes them; one case below turns them into upper case.
const std::string Png = PictureHex();

// The control word decides, not the data: the same PNG digits are skipped under a metafile word or
// under none. The blanks go in after ten digits, between two bytes. In the binary case \bin4 takes
// four of the five braces as data and the fifth closes the picture, so the "b" is text again. The
// last case starts with a whole PNG but is dropped for the 9 MiB of digits behind it. Where a
// picture is left out, the letters around it must remain.
INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfPictureDataTest,
    ::testing::Values(
        PictureCase{"two pictures", "{\\rtf1 {\\pict\\pngblip " + Png + "}x{\\pict\\pngblip " + Png + "}}",
                    Object + "x" + Object, 2},
        PictureCase{"upper case digits, blanks and line breaks",
                    "{\\rtf1 a{\\pict\\pngblip\r\n" +
                        QByteArray::fromStdString(Png).toUpper().toStdString().insert(10, " \r\n") + "}b}",
                    "a" + Object + "b", 1},
        PictureCase{"property groups inside the picture",
                    "{\\rtf1 a{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}{\\mystery 00ff}\\pngblip " + Png +
                        "}b}",
                    "a" + Object + "b", 1},
        PictureCase{"a last odd digit is dropped", "{\\rtf1 a{\\pict\\pngblip " + Png + "f}b}",
                    "a" + Object + "b", 1},
        PictureCase{"windows metafile", "{\\rtf1 a{\\pict\\wmetafile8 " + Png + "}b}", "ab", 0},
        PictureCase{"enhanced metafile", "{\\rtf1 a{\\pict\\emfblip " + Png + "}b}", "ab", 0},
        PictureCase{"jpeg", "{\\rtf1 a{\\pict\\jpegblip ffd8ffe000104a464946}b}", "ab", 0},
        PictureCase{"no kind", "{\\rtf1 a{\\pict " + Png + "}b}", "ab", 0},
        PictureCase{"cut data", "{\\rtf1 a{\\pict\\pngblip " + Png.substr(0, Png.size() / 2) + "}b}", "ab",
                    0},
        PictureCase{"not png data", "{\\rtf1 a{\\pict\\pngblip 0123456789abcdef}b}", "ab", 0},
        PictureCase{"no data", "{\\rtf1 a{\\pict\\pngblip}b}", "ab", 0},
        PictureCase{"binary data", "{\\rtf1 a{\\pict\\pngblip\\bin4 }}}}}b}", "ab", 0},
        PictureCase{"document ends inside the picture", "{\\rtf1 a{\\pict\\pngblip " + Png, "a", 0},
        PictureCase{"picture in the font table",
                    "{\\rtf1{\\fonttbl{\\f0 Arial;{\\pict\\pngblip " + Png + "}}}a}", "a", 0},
        PictureCase{"picture below the deepest group",
                    "{\\rtf1 " + std::string(200, '{') + "{\\pict\\pngblip " + Png + "}" +
                        std::string(200, '}') + "a}",
                    "a", 0},
        PictureCase{"data larger than any letter's picture",
                    "{\\rtf1 a{\\pict\\pngblip " + Png + std::string(9 * 1024 * 1024, '0') + "}b}", "ab",
                    0}));

} // namespace
