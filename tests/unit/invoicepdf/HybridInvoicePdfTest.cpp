#include "HybridInvoicePdf.h"

#include "FileBytes.h"
#include "PdfTools.h"
#include "RunProgram.h"
#include "TemporaryDirectory.h"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Bytes that look like an EN 16931 CII invoice, with a character outside ASCII and a line
// ending of each kind: the embedded file must come back exactly as given.
const QByteArray SampleXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<rsm:CrossIndustryInvoice "
                             "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\">\n"
                             "  <rsm:ExchangedDocument><ram:ID>RE-2026-0001</ram:ID>"
                             "<ram:Name>Müller &amp; Söhne</ram:Name></rsm:ExchangedDocument>\n"
                             "</rsm:CrossIndustryInvoice>\n";

// Characters that need escaping in XML and that PDFDocEncoding lacks (the en dash, the euro).
const QString SampleTitle = QStringLiteral("Rechnung RE-2026-0001 – Müller & Söhne <GmbH>, 119,00 €");

const QString PaintedLine = QStringLiteral("Gesamtbetrag für Jürgen Größe: 119,00 €");

void PaintSamplePage(QPainter& painter, const QString& heading)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(14);
    painter.setFont(font);
    const double unitsPerMillimetre = InvoicePdfResolution / 25.4;
    painter.drawText(QPointF(20 * unitsPerMillimetre, 30 * unitsPerMillimetre), heading);
    font.setPointSizeF(11);
    painter.setFont(font);
    painter.drawText(QPointF(20 * unitsPerMillimetre, 45 * unitsPerMillimetre), PaintedLine);
    painter.fillRect(QRectF(20 * unitsPerMillimetre, 50 * unitsPerMillimetre, 170 * unitsPerMillimetre,
                            1 * unitsPerMillimetre),
                     QColor(0, 0, 128));
    // A logo with an alpha channel and a translucent box, as a vendor's design may have them:
    // PDF/A-1 has no transparency, so they must come out opaque.
    QImage logo(64, 64, QImage::Format_ARGB32);
    logo.fill(QColor(200, 0, 0, 100));
    painter.drawImage(QRectF(150 * unitsPerMillimetre, 15 * unitsPerMillimetre, 20 * unitsPerMillimetre,
                             20 * unitsPerMillimetre),
                      logo);
    painter.fillRect(QRectF(20 * unitsPerMillimetre, 60 * unitsPerMillimetre, 50 * unitsPerMillimetre,
                            10 * unitsPerMillimetre),
                     QColor(0, 128, 0, 60));
}

THybridInvoice SampleInvoice(int pages = 1)
{
    THybridInvoice invoice;
    invoice.Paint = [pages](QPainter& painter, QPagedPaintDevice& device) {
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                device.newPage();
            PaintSamplePage(painter, QStringLiteral("Rechnung – Seite %1").arg(page));
        }
    };
    invoice.Xml = SampleXml;
    invoice.Title = SampleTitle;
    invoice.Author = QStringLiteral("Jörg Händler e.U.");
    invoice.Subject = QStringLiteral("Rechnung für Bestellung RF18539007547034");
    invoice.Made = QDateTime(QDate(2026, 12, 19), QTime(19, 40, 5), Qt::UTC);
    return invoice;
}

// The invoice made and written to a file of the folder; fails the test when either step does.
std::string WrittenSample(const TTemporaryDirectory& folder, const THybridInvoice& invoice = SampleInvoice())
{
    const TInvoicePdf pdf = MakeHybridInvoicePdf(invoice);
    EXPECT_THAT(pdf.Error, IsEmpty());
    const std::string path = folder.Path + "RE-2026-0001.pdf";
    EXPECT_THAT(WriteInvoicePdf(path, pdf.Bytes), IsEmpty());
    return path;
}

// The document's objects as qpdf's own program reads them: "obj:N 0 R" to each object's value.
QJsonObject PdfObjects(const std::string& path)
{
    const QByteArray json =
        RunProgramForBytes("qpdf", {"--json=2", "--json-key=qpdf", QString::fromStdString(path)});
    const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
    return parts.at(1).toObject();
}

QJsonValue Resolved(const QJsonObject& objects, const QJsonValue& value)
{
    if (value.isString() && value.toString().endsWith(" R"))
        return objects["obj:" + value.toString()].toObject().value("value");
    return value;
}

QJsonObject Dictionary(const QJsonObject& objects, const QJsonValue& reference)
{
    const QJsonObject object = objects["obj:" + reference.toString()].toObject();
    return object.contains("stream") ? object["stream"].toObject()["dict"].toObject()
                                     : object["value"].toObject();
}

QJsonObject Catalog(const QJsonObject& objects)
{
    return Dictionary(objects, objects["trailer"].toObject()["value"].toObject()["/Root"]);
}

// What of the document would be transparent, which PDF/A-1 forbids: a soft mask, a constant
// alpha below 1, a transparency group; one line each.
std::vector<std::string> TransparencyFound(const QJsonObject& objects)
{
    std::vector<std::string> found;
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const QJsonObject value = object.value().toObject();
        const QJsonObject dictionary = value.contains("stream")
                                           ? value["stream"].toObject()["dict"].toObject()
                                           : value["value"].toObject();
        const QString where = object.key();
        if (dictionary.contains("/SMask") && dictionary["/SMask"] != "/None")
            found.push_back(where.toStdString() + ": a soft mask");
        for (const char* alpha : {"/CA", "/ca"})
            if (dictionary.contains(alpha) && dictionary[alpha].toDouble() != 1)
                found.push_back(where.toStdString() + ": alpha " + alpha);
        if (dictionary.contains("/Group"))
            found.push_back(where.toStdString() + ": a group");
    }
    return found;
}

// The text of the XMP packet's element, read as XML; empty when the packet is no XML.
QString XmpElementText(const QString& xmp, const QString& qualifiedName)
{
    QXmlStreamReader reader(xmp);
    QString found;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == qualifiedName)
            found = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return reader.hasError() ? QString() : found;
}

TEST(HybridInvoicePdf, CarriesTheXmlAsItsFacturXFileByteForByte)
{
    TTemporaryDirectory folder;
    const QString path = QString::fromStdString(WrittenSample(folder));
    EXPECT_THAT(RunProgram("pdfdetach", {"-list", path}).toStdString(),
                ::testing::MatchesRegex("1 embedded files\n1: factur-x.xml\n"));
    const QString saved = QString::fromStdString(folder.Path + "saved.xml");
    RunProgram("pdfdetach", {"-save", "1", "-o", saved, path});
    EXPECT_EQ(FileBytes(saved.toStdString()), SampleXml.toStdString());
}

TEST(HybridInvoicePdf, AnnouncesTheXmlAsTheAssociatedFileOfTheEn16931Profile)
{
    TTemporaryDirectory folder;
    const QJsonObject objects = PdfObjects(WrittenSample(folder));
    const QJsonObject catalog = Catalog(objects);
    const QJsonArray associated = catalog["/AF"].toArray();
    ASSERT_EQ(associated.size(), 1);
    const QJsonObject fileEntry = Dictionary(objects, associated.at(0));
    EXPECT_EQ(fileEntry["/Type"], "/Filespec");
    EXPECT_EQ(fileEntry["/F"], "u:factur-x.xml");
    EXPECT_EQ(fileEntry["/UF"], "u:factur-x.xml");
    EXPECT_EQ(fileEntry["/AFRelationship"], "/Alternative");
    EXPECT_THAT(fileEntry["/Desc"].toString().toStdString(), HasSubstr("EN 16931"));

    const QJsonObject file = Dictionary(objects, fileEntry["/EF"].toObject()["/F"]);
    EXPECT_EQ(file["/Type"], "/EmbeddedFile");
    // qpdf shows names decoded; the file holds "/text#2fxml".
    EXPECT_EQ(file["/Subtype"], "/text/xml");
    const QJsonObject parameters = Resolved(objects, file["/Params"]).toObject();
    EXPECT_EQ(parameters["/Size"], SampleXml.size());
    EXPECT_EQ(parameters["/ModDate"], "u:D:20261219194005Z");

    // The same file entry in the document's list of embedded files.
    const QJsonObject names = Resolved(objects, catalog["/Names"]).toObject();
    const QJsonObject embedded = Resolved(objects, names["/EmbeddedFiles"]).toObject();
    const QJsonArray pairs = embedded["/Names"].toArray();
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(0), "u:factur-x.xml");
    EXPECT_EQ(pairs.at(1), associated.at(0));
}

TEST(HybridInvoicePdf, MetadataSayPdfA3bAndDescribeTheInvoiceXmlAsInfoDoes)
{
    TTemporaryDirectory folder;
    const QString path = QString::fromStdString(WrittenSample(folder));
    const QString xmp = RunProgram("pdfinfo", {"-meta", path});
    const std::vector<std::pair<QString, QString>> expected = {
        {"pdfaid:part", "3"},
        {"pdfaid:conformance", "B"},
        {"fx:DocumentType", "INVOICE"},
        {"fx:DocumentFileName", "factur-x.xml"},
        {"fx:Version", "1.0"},
        {"fx:ConformanceLevel", "EN 16931"},
        {"pdfaSchema:namespaceURI", "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"},
        {"pdfaSchema:prefix", "fx"},
        {"dc:title", SampleTitle},
        {"dc:creator", QStringLiteral("Jörg Händler e.U.")},
        {"xmp:CreateDate", "2026-12-19T19:40:05Z"},
    };
    for (const auto& [element, text] : expected)
        EXPECT_EQ(XmpElementText(xmp, element), text) << element.toStdString();
    // Each of the four properties of the invoice's schema is declared for PDF/A.
    for (const char* property : {"DocumentFileName", "DocumentType", "Version", "ConformanceLevel"})
        EXPECT_THAT(xmp.toStdString(), HasSubstr(std::string("<pdfaProperty:name>") + property));

    const QMap<QString, QString> info = PdfInfo(path);
    EXPECT_EQ(info["Title"], SampleTitle);
    EXPECT_EQ(info["Author"], QStringLiteral("Jörg Händler e.U."));
    EXPECT_EQ(info["Subject"], QStringLiteral("Rechnung für Bestellung RF18539007547034"));
    EXPECT_EQ(info["PDF version"], "1.7");
    EXPECT_EQ(info["Encrypted"], "no");
    EXPECT_EQ(info["Page size"], "595 x 842 pts (A4)");
}

TEST(HybridInvoicePdf, WhatTheDocumentLacksIsInNeitherPlaceAndATitleIsTakenAsItIs)
{
    TTemporaryDirectory folder;
    THybridInvoice invoice = SampleInvoice();
    invoice.Title = QStringLiteral("Rabatt 100 %2 auf %1");
    invoice.Author.clear();
    const QString path = QString::fromStdString(WrittenSample(folder, invoice));
    const QString xmp = RunProgram("pdfinfo", {"-meta", path});
    EXPECT_EQ(XmpElementText(xmp, "dc:title"), invoice.Title);
    EXPECT_EQ(XmpElementText(xmp, "pdf:Producer"), PdfInfo(path)["Producer"]);
    EXPECT_THAT(xmp.toStdString(), Not(HasSubstr("dc:creator")));
    EXPECT_FALSE(PdfInfo(path).contains("Author"));
}

TEST(HybridInvoicePdf, EmbedsEveryFontAndAnSrgbOutputIntentWithoutTransparency)
{
    TTemporaryDirectory folder;
    const std::string path = WrittenSample(folder, SampleInvoice(2));
    const QStringList fonts =
        RunProgram("pdffonts", {QString::fromStdString(path)}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2) << "no font listed";
    // Below the two heading lines, one a font; its "emb" column is the fifth from the end, as
    // the type may be more than one word.
    for (const QString& font : fonts.mid(2)) {
        const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << font.toStdString();
        EXPECT_EQ(columns.at(columns.size() - 5), "yes") << font.toStdString();
        // A subset, named so: "ABCDEF+" before the font's name.
        EXPECT_EQ(columns.at(columns.size() - 4), "yes") << font.toStdString();
        EXPECT_THAT(columns.at(0).toStdString(), ::testing::MatchesRegex("[A-Z]{6}\\+.+"));
    }

    const QJsonObject objects = PdfObjects(path);
    const QJsonArray intents = Resolved(objects, Catalog(objects)["/OutputIntents"]).toArray();
    ASSERT_EQ(intents.size(), 1);
    const QJsonObject intent = Resolved(objects, intents.at(0)).toObject();
    EXPECT_EQ(intent["/S"], "/GTS_PDFA1");
    const QJsonObject profile = Dictionary(objects, intent["/DestOutputProfile"]);
    EXPECT_EQ(profile["/N"], 3);

    EXPECT_THAT(TransparencyFound(objects), IsEmpty());
    // A glyph set, which PDF/A-3 wants complete if given at all, is not given.
    for (const QJsonValue& object : objects)
        EXPECT_FALSE(object.toObject()["value"].toObject().contains("/CIDSet"));
    EXPECT_FALSE(objects["trailer"].toObject()["value"].toObject().contains("/Encrypt"));
}

TEST(HybridInvoicePdf, PassesQpdfsCheckAndShowsThePaintedText)
{
    TTemporaryDirectory folder;
    const QString path = QString::fromStdString(WrittenSample(folder, SampleInvoice(2)));
    EXPECT_THAT(RunProgram("qpdf", {"--check", path}).toStdString(),
                HasSubstr("No syntax or stream encoding errors"));
    EXPECT_EQ(PdfInfo(path)["Pages"], "2");
    const QString text = PdfText(path);
    EXPECT_THAT(text.toStdString(), HasSubstr(PaintedLine.toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("Rechnung – Seite 2"));
    const QStringList images = PdfPageImages(path, 50, QString::fromStdString(folder.Path));
    EXPECT_EQ(images.size(), 2);
}

TEST(HybridInvoicePdf, TheSameInvoiceGivesTheSameBytes)
{
    const TInvoicePdf first = MakeHybridInvoicePdf(SampleInvoice());
    const TInvoicePdf second = MakeHybridInvoicePdf(SampleInvoice());
    ASSERT_THAT(first.Error, IsEmpty());
    EXPECT_TRUE(first.Bytes == second.Bytes) << "two makings differ";
}

TEST(HybridInvoicePdf, AnInvoiceWithoutItsDateOrItsXmlIsRefused)
{
    THybridInvoice undated = SampleInvoice();
    undated.Made = QDateTime();
    THybridInvoice withoutXml = SampleInvoice();
    withoutXml.Xml.clear();
    const std::vector<std::pair<THybridInvoice, std::string>> cases = {
        {undated, "the invoice has no date of making"},
        {withoutXml, "the invoice has no XML to embed"},
    };
    for (const auto& [invoice, reason] : cases) {
        const TInvoicePdf pdf = MakeHybridInvoicePdf(invoice);
        EXPECT_EQ(pdf.Error, reason);
        EXPECT_THAT(pdf.Bytes, IsEmpty());
    }
}

TEST(HybridInvoicePdf, IsReadableByItsOwnerAlone)
{
    TTemporaryDirectory folder;
    const std::string path = WrittenSample(folder);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST(HybridInvoicePdf, WritingThatFailsSaysWhyAndLeavesNoFile)
{
    TTemporaryDirectory folder;
    const TInvoicePdf pdf = MakeHybridInvoicePdf(SampleInvoice());
    ASSERT_THAT(pdf.Error, IsEmpty());

    const std::string missingFolder = folder.Path + "archive/RE-1.pdf";
    EXPECT_EQ(WriteInvoicePdf(missingFolder, pdf.Bytes),
              missingFolder + " cannot be written: No such file or directory");

    // A link in the invoice's place is refused, and what it points to stays as it was.
    const std::string target = folder.Write("elsewhere.txt", "kept");
    const std::string link = folder.Path + "RE-2.pdf";
    std::filesystem::create_symlink(target, link);
    EXPECT_THAT(WriteInvoicePdf(link, pdf.Bytes), HasSubstr(link + ": "));
    EXPECT_EQ(FileBytes(target), "kept");

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path))
        ++entries;
    EXPECT_EQ(entries, 2u) << "a file half written was left";
}

// The tool itself where a display is named and none is there, and no runtime folder: it runs on
// its offscreen platform, and its messages are its own alone.
TEST(OffscreenApplication, TheToolRunsWithoutADisplayAndSaysNothingOfIt)
{
    TTemporaryDirectory folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    QProcess tool;
    tool.setProcessEnvironment(environment);
    const std::string book = folder.Path + "none.book";
    tool.start(BELMOTH_INTAKE_PROGRAM, {"list", "--book", QString::fromStdString(book)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    const std::string errors = tool.readAllStandardError().toStdString();
    EXPECT_THAT(errors, ::testing::EndsWith(": no order book at " + book + "; add or pay makes one\n"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

} // namespace
