#include "PrivatePrintServer.h"

#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "TPrintPreviewForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TOrderLetterValues GermanOrder()
{
    TOrderLetterValues values;
    values.FirstName = "Jürgen";
    values.LastName = "Weiß \\{Müller}";
    values.AddressLines = {"Grüner Weg 5", "Hinterhaus"};
    values.City = "Köln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Date = "01.02.2024";
    values.Licences = 3;
    values.OrderId = "A1B2C3";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.Payment = TLetterPayment::Check;
    values.Delivery = TLetterDelivery::Email;
    values.PriceEuro = "35 Euro";
    return values;
}

// Collapses the layout's line breaks and runs of blanks, so that sentences wrapped across
// lines compare as typed.
QString Words(const QString& text)
{
    return text.simplified();
}

TEST(PrintLetter, PrintsTheFilledLetterOnTheDefaultPrinter)
{
    if (!PrivatePrintServer::Available())
        GTEST_SKIP()
            << "cupsd is not installed (Debian package cups): the print queue of this test cannot run";
    PrivatePrintServer server;
    server.AddDefaultKeepingQueue("Keep");

    const TOrderLetterValues values = GermanOrder();
    QTemporaryDir directory;
    const std::string letter = directory.filePath("ofde.tmp").toStdString();
    SaveLines(letter, SplitLines(FillOrderLetter(
                          JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf")), values)));

    TPrintPreviewForm form;
    form.SetGermanCaptions();
    form.LoadLetter(letter);
    form.show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    const auto job = server.WaitForJob(30s);
    ASSERT_TRUE(job.has_value()) << "no job reached the queue";
    EXPECT_EQ(server.JobName("Keep", job->Id), "Vessory Order Form");
    const QString printed = Words(PrivatePrintServer::PdfText(job->Document));
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Jürgen Weiß \\{Müller}"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Grüner Weg 5 Hinterhaus")));
    EXPECT_TRUE(printed.contains("35 Euro"));
    EXPECT_TRUE(printed.contains(Words(QString::fromUtf8("Die Gesamtsumme liegt als Scheck, ausgestellt für "
                                                         "Henrike Albrecht, bei."))));
    EXPECT_TRUE(printed.contains(Words(
        "Ein Registriercode, der meine Kopie von Belmoth in die Vollversion umwandelt wird mir nach Eingang "
        "meiner Bezahlung per Email zugestellt.")));
    EXPECT_TRUE(printed.contains("A1B2C3"));
    EXPECT_FALSE(server.WaitForJob(1s).has_value()) << "one Print, one job";
}

} // namespace
