#pragma once

#include "InvoiceXmp.h"

#include <QByteArray>

#include <string>

struct TUpgradedPdf {
    std::string Bytes;
    std::string Error;
};

// The painted PDF/A-1b document as a PDF/A-3b one, PDF 1.7, carrying the XML as its
// associated file (the catalog's /AF and its embedded files, relationship "Alternative": the
// XML is the invoice the pages show), with the description in the information dictionary and
// in a new XMP packet. The pages, fonts and output intent are kept as Qt wrote them, but for
// the fonts' glyph sets, which PDF/A-3 no longer asks for.
TUpgradedPdf UpgradedToPdfA3(const QByteArray& painted, const QByteArray& xml,
                             const TDocumentDescription& description);

// The libraries that made the document, for its Producer: Qt's and qpdf's versions.
QString PdfProducer();
