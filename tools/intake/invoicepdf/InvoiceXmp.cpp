#include "InvoiceXmp.h"

namespace {

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString XmpDate(const QDateTime& made)
{
    return made.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

// One property of the invoice's schema, as PDF/A's extension schema declares it.
QString DeclaredProperty(const char* name, const char* description)
{
    return QStringLiteral("       <rdf:li rdf:parseType=\"Resource\">\n"
                          "        <pdfaProperty:name>%1</pdfaProperty:name>\n"
                          "        <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                          "        <pdfaProperty:category>external</pdfaProperty:category>\n"
                          "        <pdfaProperty:description>%2</pdfaProperty:description>\n"
                          "       </rdf:li>\n")
        .arg(QLatin1String(name), QLatin1String(description));
}

// Title, author and subject, each where the document has one, as the information dictionary
// has them.
QString DublinCore(const TDocumentDescription& description)
{
    QString properties;
    if (!description.Title.isEmpty())
        properties +=
            QStringLiteral("   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                           "</dc:title>\n")
                .arg(Escaped(description.Title));
    if (!description.Author.isEmpty())
        properties += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                          .arg(Escaped(description.Author));
    if (!description.Subject.isEmpty())
        properties += QStringLiteral("   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>"
                                     "</rdf:Alt></dc:description>\n")
                          .arg(Escaped(description.Subject));
    return properties;
}

} // namespace

QByteArray InvoiceXmp(const TDocumentDescription& description)
{
    const QString date = XmpDate(description.Made);
    const QString packet =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                       "   <pdfaid:part>3</pdfaid:part>\n"
                       "   <pdfaid:conformance>B</pdfaid:conformance>\n"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "   <dc:format>application/pdf</dc:format>\n"
                       "%1"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                       "   <pdf:Producer>%2</pdf:Producer>\n"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                       "   <xmp:CreateDate>%3</xmp:CreateDate>\n"
                       "   <xmp:ModifyDate>%3</xmp:ModifyDate>\n"
                       "   <xmp:MetadataDate>%3</xmp:MetadataDate>\n"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\"\n"
                       "    xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
                       "    xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
                       "    xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                       "   <pdfaExtension:schemas>\n"
                       "    <rdf:Bag>\n"
                       "     <rdf:li rdf:parseType=\"Resource\">\n"
                       "      <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
                       "      <pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
                       "</pdfaSchema:namespaceURI>\n"
                       "      <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
                       "      <pdfaSchema:property>\n"
                       "       <rdf:Seq>\n") +
        DeclaredProperty("DocumentFileName", "The name of the embedded XML document") +
        DeclaredProperty("DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE") +
        DeclaredProperty("Version",
                         "The actual version of the standard applying to the embedded XML document") +
        DeclaredProperty("ConformanceLevel", "The conformance level of the embedded XML document") +
        QStringLiteral("       </rdf:Seq>\n"
                       "      </pdfaSchema:property>\n"
                       "     </rdf:li>\n"
                       "    </rdf:Bag>\n"
                       "   </pdfaExtension:schemas>\n"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\"\n"
                       "    xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
                       "   <fx:DocumentType>INVOICE</fx:DocumentType>\n"
                       "   <fx:DocumentFileName>%4</fx:DocumentFileName>\n"
                       "   <fx:Version>1.0</fx:Version>\n"
                       "   <fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>\n"
                       "  </rdf:Description>\n"
                       " </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>");
    return packet
        .arg(DublinCore(description), Escaped(description.Producer), date, QLatin1String(InvoiceXmlName))
        .toUtf8();
}

std::string PdfDate(const QDateTime& made)
{
    return made.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString();
}
