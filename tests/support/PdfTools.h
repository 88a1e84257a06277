#pragma once

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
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

// The words on the first page with their boxes, as PdfFirstPageWordBoxes places them.
std::vector<std::pair<QRectF, QString>> PdfFirstPageWords(const QString& pdf);

// The same for the page of that number, counted from 1.
std::vector<std::pair<QRectF, QString>> PdfPageWords(const QString& pdf, int page);

// The pages as PNG files rendered by pdftoppm at the given resolution into the directory,
// as a scanner sees the printed letter.
QStringList PdfPageImages(const QString& pdf, int dotsPerInch, const QString& directory);

// The QR codes zbarimg decodes from the images: the codes' bytes one after the other with
// nothing between them, in no particular order; empty when it finds none.
QByteArray ScannedCodes(const QStringList& images);
