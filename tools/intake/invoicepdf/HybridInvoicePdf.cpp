#include "HybridInvoicePdf.h"

#include "PaintedPdf.h"
#include "PdfA3Upgrade.h"
#include "RegularFile.h"
#include "ReplaceFile.h"

#include <QGuiApplication>

#include <cstring>

TInvoicePdf MakeHybridInvoicePdf(const THybridInvoice& invoice)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {"", "painting an invoice needs the program's offscreen application"};
    if (!invoice.Made.isValid())
        return {"", "the invoice has no date of making"};
    if (invoice.Xml.isEmpty())
        return {"", "the invoice has no XML to embed"};
    const QByteArray painted = PaintedPdfA1b(invoice.Paint, invoice.Title);
    if (painted.isEmpty())
        return {"", "the invoice's pages cannot be painted"};
    TUpgradedPdf upgraded = UpgradedToPdfA3(
        painted, invoice.Xml, {invoice.Title, invoice.Author, invoice.Subject, PdfProducer(), invoice.Made});
    return {std::move(upgraded.Bytes), std::move(upgraded.Error)};
}

std::string WriteInvoicePdf(const std::string& path, const std::string& bytes)
{
    if (const std::string problem = OutputFileProblem(path); !problem.empty())
        return path + ": " + problem;
    // The invoice holds the customer's name and address: for its owner's eyes alone.
    if (const int error = ReplaceFile(path, bytes, 0600); error != 0)
        return path + " cannot be written: " + std::strerror(error);
    return "";
}
