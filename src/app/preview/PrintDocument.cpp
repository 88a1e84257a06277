#include "PrintDocument.h"

#include "Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

QRect HalfInchPageRect(int dpiX, int dpiY, int pageWidth, int pageHeight)
{
    const int left = dpiX / 2;
    const int top = dpiY / 2;
    const int right = pageWidth - dpiX / 2;
    const int bottom = pageHeight - dpiY / 2;
    return QRect(left, top, right - left, bottom - top);
}

void PrintDocument(const QTextDocument& document, QPrinter& printer, const QString& jobTitle)
{
    printer.setDocName(jobTitle);
    printer.setFullPage(false);
    const QRect pageRect =
        HalfInchPageRect(printer.logicalDpiX(), printer.logicalDpiY(), printer.width(), printer.height());
    if (pageRect.width() <= 0 || pageRect.height() <= 0)
        throw Exception("The printer's page is too small to print on.");

    // A copy laid out for the printer: its fonts and indents scale to the printer's pixels.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    pages->setPageSize(pageRect.size());

    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception("The printer could not be started.");
    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !printer.newPage())
            throw Exception("The printer could not start a new page.");
        const QRectF view(0, double(page) * pageRect.height(), pageRect.width(), pageRect.height());
        painter.save();
        painter.translate(pageRect.left(), pageRect.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Exception("The letter could not be printed.");
}
