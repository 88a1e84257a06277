#include "PdfA3Upgrade.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <utility>

namespace {

QPDFObjectHandle Name(const char* name)
{
    return QPDFObjectHandle::newName(name);
}

QPDFObjectHandle Text(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

void ReplaceMetadata(QPDF& pdf, const TDocumentDescription& description)
{
    const QByteArray xmp = InvoiceXmp(description);
    // Left uncompressed, as qpdf writes metadata streams: a search for the packet finds it.
    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, xmp.toStdString());
    metadata.getDict().replaceKey("/Type", Name("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", Name("/XML"));
    pdf.getRoot().replaceKey("/Metadata", metadata);

    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    // Each where the document has one, as the XMP has them.
    for (const auto& [key, text] :
         {std::pair{"/Title", description.Title}, std::pair{"/Author", description.Author},
          std::pair{"/Subject", description.Subject}})
        if (!text.isEmpty())
            info.replaceKey(key, Text(text));
    info.replaceKey("/Producer", Text(description.Producer));
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(PdfDate(description.Made)));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(PdfDate(description.Made)));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
}

void EmbedInvoiceXml(QPDF& pdf, const QByteArray& xml, const QDateTime& made)
{
    QPDFEFStreamObjectHelper file = QPDFEFStreamObjectHelper::createEFStream(pdf, xml.toStdString());
    file.setSubtype("text/xml").setCreationDate(PdfDate(made)).setModDate(PdfDate(made));
    QPDFFileSpecObjectHelper fileEntry = QPDFFileSpecObjectHelper::createFileSpec(pdf, InvoiceXmlName, file);
    fileEntry.setDescription("The invoice in the EN 16931 form, CII syntax");
    fileEntry.getObjectHandle().replaceKey("/AFRelationship", Name("/Alternative"));
    QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(InvoiceXmlName, fileEntry);
    pdf.getRoot().replaceKey("/AF", QPDFObjectHandle::newArray({fileEntry.getObjectHandle()}));
}

// Qt's fonts as PDF/A-3 and a reader want them. PDF/A-1 asks each subset font for the set of
// its glyphs (/CIDSet), PDF/A-3 only that a set given be complete: dropped rather than
// trusted, the fonts' programs are all a reader needs. A subset's name carries its tag
// ("QVAAAA+") in the font and its descendant as in its descriptor, where Qt puts it alone.
void TidyFonts(QPDF& pdf)
{
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isDictionary())
            continue;
        if (object.getKey("/Type").isNameAndEquals("/FontDescriptor"))
            object.removeKey("/CIDSet");
        if (!object.getKey("/Subtype").isNameAndEquals("/Type0"))
            continue;
        QPDFObjectHandle descendant = object.getKey("/DescendantFonts").getArrayItem(0);
        QPDFObjectHandle name = descendant.getKey("/FontDescriptor").getKey("/FontName");
        if (name.isName() && name.getName().find('+') != std::string::npos) {
            object.replaceKey("/BaseFont", name);
            descendant.replaceKey("/BaseFont", name);
        }
    }
}

std::string Written(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.forcePDFVersion("1.7");
    // The same invoice gives the same bytes, its file identifier included.
    writer.setDeterministicID(true);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
}

} // namespace

QString PdfProducer()
{
    return QStringLiteral("Qt %1, qpdf %2")
        .arg(QLatin1String(qVersion()), QString::fromStdString(QPDF::QPDFVersion()));
}

TUpgradedPdf UpgradedToPdfA3(const QByteArray& painted, const QByteArray& xml,
                             const TDocumentDescription& description)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("the painted invoice", painted.constData(),
                              static_cast<size_t>(painted.size()));
        // Qt's identifier is random; qpdf makes both halves anew from the content.
        pdf.getTrailer().removeKey("/ID");
        TidyFonts(pdf);
        ReplaceMetadata(pdf, description);
        EmbedInvoiceXml(pdf, xml, description.Made);
        std::string bytes = Written(pdf);
        if (pdf.anyWarnings())
            return {"", "the painted pages do not read back as a sound PDF document"};
        return {std::move(bytes), ""};
    } catch (const std::exception& failure) {
        return {"", failure.what()};
    }
}
