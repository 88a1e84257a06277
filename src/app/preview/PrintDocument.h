#pragma once

#include <QRect>
#include <QString>

class QPrinter;
class QTextDocument;

// The page rectangle in printer pixels: half an inch inside every edge of the printable
// area of pageWidth x pageHeight, the halves of the resolution truncated.
QRect HalfInchPageRect(int dpiX, int dpiY, int pageWidth, int pageHeight);

// Prints the whole document as one job with the given title, on as many pages as it needs
// inside the half-inch page rectangle. Raises Exception when the printer cannot print.
void PrintDocument(const QTextDocument& document, QPrinter& printer, const QString& jobTitle);
