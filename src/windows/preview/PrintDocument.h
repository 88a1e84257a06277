#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// The page rectangle in printer pixels: half an inch inside every edge of the printable
// area of pageWidth x pageHeight, the halves of the resolution truncated.
QRect HalfInchPageRect(int dpiX, int dpiY, int pageWidth, int pageHeight);

// Paints the whole document on as many pages of the device (a PDF writer, a printer) as it
// needs, inside the half-inch page rectangle of its printable area; one that overruns a single
// page by a little is drawn smaller, down to nine tenths, to fit it. False when the device does
// not start or finish the painting (a printer that refuses the job). Raises Exception when the
// page leaves no room to print on.
bool PaintDocumentPages(const QTextDocument& document, QPagedPaintDevice& device);

// The whole document as a PDF with the given title, on as many pages of the layout as it
// needs inside the half-inch page rectangle of its printable area; one that overruns a single
// page by a little is drawn smaller, down to nine tenths, to fit it. The same bytes go to the
// printer and into a saved file. Raises Exception when the page leaves no room to print on.
QByteArray DocumentPdf(const QTextDocument& document, const QPageLayout& layout, const QString& title);
