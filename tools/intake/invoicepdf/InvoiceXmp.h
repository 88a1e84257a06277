#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>

// What the document's metadata says, in both of its places (the information dictionary and
// the XMP packet), which PDF/A asks to agree.
struct TDocumentDescription {
    QString Title;
    QString Author;
    QString Subject;
    QString Producer;
    QDateTime Made;
};

// The name the EN 16931 profile gives the embedded XML, in the file's entry and in the
// metadata alike.
inline constexpr char InvoiceXmlName[] = "factur-x.xml";

// The XMP packet of a PDF/A-3b hybrid invoice: its PDF/A identification, the description, and
// the invoice's own schema (document type, file name, version, conformance level) with the
// declaration of that schema that PDF/A asks for any schema outside its list.
QByteArray InvoiceXmp(const TDocumentDescription& description);

// The date as a PDF date string, "D:20261219194000Z", in UTC as the XMP's.
std::string PdfDate(const QDateTime& made);
