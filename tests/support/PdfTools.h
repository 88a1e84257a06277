#pragma once

#include <QMap>
#include <QRectF>
#include <QString>

#include <vector>

// What poppler's tools read from a PDF file, as a customer's viewer would see it. Each
// raises std::runtime_error when the tool cannot read the file.

// The text, as pdftotext gives it.
QString PdfText(const QString& pdf);

// The fields pdfinfo lists ("Title", "Pages", "Page size", ...), each value without the
// padding.
QMap<QString, QString> PdfInfo(const QString& pdf);

// The boxes of the words on the first page, in points from the page's top left corner.
std::vector<QRectF> PdfFirstPageWordBoxes(const QString& pdf);
