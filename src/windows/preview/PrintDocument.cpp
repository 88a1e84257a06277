#include "PrintDocument.h"

#include "Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace {

// The resolution of the printer's high-resolution mode: the layout's positions stay exact.
constexpr int PdfResolution = 1200;
// A letter that runs over one page by a few lines (the longest orders on the shorter Letter
// paper) is printed that little smaller on one page, rather than leaving its signature alone on
// a second; text and codes shrink alike, to no less than this.
constexpr double SmallestOnePageScale = 0.9;

// The scale that brings the document onto one page, when a small shrink does; else 1.
double OnePageScale(QTextDocument& document, const QRect& pageRect)
{
    document.setTextWidth(pageRect.width());
    const double height = document.size().height();
    if (height <= pageRect.height() || height * SmallestOnePageScale > pageRect.height())
        return 1;
    return pageRect.height() / height;
}

} // namespace

QRect HalfInchPageRect(int dpiX, int dpiY, int pageWidth, int pageHeight)
{
    const int left = dpiX / 2;
    const int top = dpiY / 2;
    const int right = pageWidth - dpiX / 2;
    const int bottom = pageHeight - dpiY / 2;
    return QRect(left, top, right - left, bottom - top);
}

bool PaintDocumentPages(const QTextDocument& document, QPagedPaintDevice& device)
{
    const QRect pageRect =
        HalfInchPageRect(device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height());
    if (pageRect.width() <= 0 || pageRect.height() <= 0)
        throw Exception("The printer's page is too small to print on.");

    // A copy laid out for the page: its fonts and indents scale to the page's pixels.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setDocumentMargin(0);
    const double scale = OnePageScale(*pages, pageRect);
    // Laid out on a page as much larger as it is drawn smaller, so that it fills the page's width.
    const QSizeF laidOutPage(pageRect.width() / scale, pageRect.height() / scale);
    pages->setPageSize(laidOutPage);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Qt's PDF engine stores pictures as JPEG otherwise, whose blur a scanner may misread in
    // the letter's codes.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            device.newPage();
        const QRectF view(0, double(page) * laidOutPage.height(), laidOutPage.width(), laidOutPage.height());
        painter.save();
        painter.translate(pageRect.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

QByteArray DocumentPdf(const QTextDocument& document, const QPageLayout& layout, const QString& title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    PaintDocumentPages(document, writer);
    return pdf;
}
