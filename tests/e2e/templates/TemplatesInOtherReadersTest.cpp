#include "LetterVendor.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "RtfReader.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TOrderLetterValues Order(bool english)
{
    TOrderLetterValues values;
    values.IsEnglish = english;
    values.FirstName = "Jürgen";
    values.LastName = "Weiß \\{Müller} Şahin-Łódź Dvořák Ωμέγα";
    values.AddressLines = {"Grüner Weg 5", "Hinterhaus"};
    values.City = "Köln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Phone = "0221 12345";
    values.CommentLines = {"Bitte schnell liefern.", "Danke!"};
    values.WhereFound = "Zeitschrift";
    values.Date = "01.02.2024";
    values.Licences = 2;
    values.OrderId = "A1B2C3";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.Payment = TLetterPayment::WireTransfer;
    values.Delivery = TLetterDelivery::CD;
    values.PriceDollar = "$33.85(US)";
    values.PriceEuro = "33.95 Euro";
    values.CdSurchargeDollar = "$8.95(US)";
    values.CdSurchargeEuro = "8.95 Euro";
    values.Vendor = LetterVendorFromSettings(english);
    return values;
}

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A filled letter must read the same in another word processor as in our own reader: the
// templates are plain rich text, not something only our reader understands.
TEST(LetterTemplates, LibreOfficePrintsTheSameText)
{
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the templates cannot be compared with it";
    QTemporaryDir directory;
    QStringList letters;
    std::vector<QString> ours;
    for (const bool english : {false, true}) {
        const std::string name = english ? "ofeng" : "ofde";
        const std::string filled = FillOrderLetter(
            JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/" + name + ".rtf")), Order(english));
        const QString letter = directory.filePath(QString::fromStdString(name) + ".rtf");
        SaveLines(letter.toStdString(), SplitLines(filled));
        letters << letter;
        QTextDocument document;
        ReadRtf(filled, document);
        ours.push_back(document.toPlainText().simplified());
    }
    Output(office, QStringList{"--headless", "--convert-to", "pdf", "--outdir", directory.path()} + letters);

    for (std::size_t i = 0; i < ours.size(); ++i) {
        const QString pdf = QString(letters[int(i)]).replace(".rtf", ".pdf");
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        EXPECT_EQ(Output("pdftotext", {"-enc", "UTF-8", pdf, "-"}).simplified().toStdString(),
                  ours[i].toStdString());
    }
}

} // namespace
