#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;
class QPainter;

// Paints the invoice's pages: the painter is active on the first A4 page, with no margins, at
// InvoicePdfResolution dots per inch; pages.newPage() starts the next one. PDF/A has no
// transparency: a translucent colour is painted opaque, an image with an alpha channel as
// laid on white.
using TInvoicePainting = std::function<void(QPainter& painter, QPagedPaintDevice& pages)>;

inline constexpr int InvoicePdfResolution = 600;

// What a hybrid invoice is made of: the pages a reader sees, the EN 16931 XML a machine
// reads, and the document's description, shown by viewers and kept in its metadata.
struct THybridInvoice {
    TInvoicePainting Paint;
    // The CII XML as it is to be embedded, byte for byte.
    QByteArray Xml;
    QString Title;
    QString Author;
    QString Subject;
    // When the document was made, its creation and modification date (and the embedded file's):
    // the same invoice made twice from the same values gives the same bytes.
    QDateTime Made;
};

struct TInvoicePdf {
    std::string Bytes;
    // Why the document could not be made; empty when it was.
    std::string Error;
};

// The invoice as a PDF/A-3b document carrying the XML as its associated file "factur-x.xml"
// of the EN 16931 profile. Needs a QGuiApplication (TOffscreenApplication).
TInvoicePdf MakeHybridInvoicePdf(const THybridInvoice& invoice);

// Writes the document's bytes under the path, readable by the owner alone; a file half
// written never takes the name. Returns "" or the reason, naming the path.
std::string WriteInvoicePdf(const std::string& path, const std::string& bytes);
