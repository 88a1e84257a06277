/*
 * Draws text and rules on A4 pages with a QPainter, through a QPdfWriter into a buffer in memory.
 * Callers give millimetres, which Device turns into the writer's dots; text measures are turned
 * back into millimetres, so they compare directly with the layout. Finish ends the painting and
 * hands out the bytes, so it is the last call.
 */
#include "PrintedSheets.h"

#include "OffscreenApplication.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace {

// Dots an inch: fine enough that a line's position is exact to a hundredth of a millimetre.
constexpr int Resolution = 1200;
constexpr double MillimetresAnInch = 25.4;

} // namespace

TPrintedSheets::TPrintedSheets(const QString& title)
{
    // Comes before the writer and the painter, as drawing text needs a QGuiApplication.
    EnsurePaintingApplication();
    Buffer.open(QIODevice::WriteOnly);
    Writer = std::make_unique<QPdfWriter>(&Buffer);
    Writer->setResolution(Resolution);
    // With margins of zero the painter's origin is the sheet's corner, from which the layout
    // measures.
    Writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    Writer->setTitle(title);
    Writer->setCreator(title);
    // The result is not looked at here: when this fails, the painter stays inactive and Finish
    // reports it.
    Painter.begin(Writer.get());
}

TPrintedSheets::~TPrintedSheets()
{
    // Still active when a caller gave up before Finish.
    if (Painter.isActive())
        Painter.end();
}

void TPrintedSheets::NewPage()
{
    Writer->newPage();
}

QFont TPrintedSheets::Font(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Placed and measured exactly as drawn, without the screen's rounding.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double TPrintedSheets::LineHeight(const QFont& font) const
{
    // The metrics are the writer's, in dots: 200 dots are 200 * 25.4 / 1200 = 4.23 mm.
    return QFontMetricsF(font, Writer.get()).lineSpacing() * MillimetresAnInch / Resolution;
}

double TPrintedSheets::TextWidth(const QString& text, const QFont& font) const
{
    return QFontMetricsF(font, Writer.get()).horizontalAdvance(text) * MillimetresAnInch / Resolution;
}

void TPrintedSheets::DrawLine(const QString& text, double left, double top, const QFont& font)
{
    Painter.setFont(font);
    const double ascent = QFontMetricsF(font, Writer.get()).ascent();
    // drawText places the baseline, so the ascent is added to get from the line's top to it.
    Painter.drawText(QPointF(Device(left), Device(top) + ascent), text);
}

void TPrintedSheets::DrawRule(double left, double top, double right, double bottom, double width)
{
    Painter.setPen(QPen(Qt::black, Device(width)));
    Painter.drawLine(QPointF(Device(left), Device(top)), QPointF(Device(right), Device(bottom)));
}

QStringList TPrintedSheets::Wrapped(const QString& text, const QFont& font, double width) const
{
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        qsizetype indent = 0;
        while (indent < paragraph.size() && paragraph[indent] == ' ')
            ++indent;
        line = paragraph.left(indent);
        // Shows at the paragraph's end whether it has given a line yet; an empty paragraph still
        // gives one, which keeps the space between paragraphs.
        const qsizetype lineStart = lines.size();
        for (const QString& word : paragraph.mid(indent).split(' ', Qt::SkipEmptyParts)) {
            // A line that holds only the indent takes the word without a further blank.
            const QString joined = line.trimmed().isEmpty() ? line + word : line + ' ' + word;
            if (TextWidth(joined, font) <= width) {
                line = joined;
                continue;
            }
            if (!line.trimmed().isEmpty())
                lines << line;
            // Every word that did not fit passes through the loop below. One narrower than the
            // width comes out whole as the start of the new line, without the indent.
            line = QString();
            // A word wider than a line goes on lines of its own, broken between characters.
            for (const QChar character : word) {
                // A line takes at least one character, however narrow the width, so no empty lines
                // arise here.
                if (!line.isEmpty() && TextWidth(line + character, font) > width) {
                    lines << line;
                    line = QString();
                }
                line += character;
            }
        }
        if (lines.size() == lineStart || !line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

std::string TPrintedSheets::Finish(std::string& error)
{
    if (!Painter.isActive() || !Painter.end()) {
        error = "the PDF could not be drawn";
        return "";
    }
    return Bytes.toStdString();
}

double TPrintedSheets::Device(double millimetres) const
{
    return millimetres * Resolution / MillimetresAnInch;
}
