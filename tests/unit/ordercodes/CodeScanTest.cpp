// The letter's codes as a customer's phone sees them: the picture group read by our reader,
// printed to PDF as the preview prints, the page rasterised at 150 dots per inch and
// decoded by a scanning program, field by field.
#include "LetterCodes.h"
#include "LocalePaper.h"
#include "PdfTools.h"
#include "PrintDocument.h"
#include "QrPicture.h"
#include "RtfReader.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ScanDotsPerInch = 150;

struct TPrintedCode {
    std::string Text;
    // The printed symbol without its quiet zone, in dots of the scan.
    int WidthDots = 0;
};

// Measures from the leftmost to the rightmost column that holds a dark dot, so white margins drop
// out, but another dark mark on the page would widen the result. A page without a dark dot gives
// minus its width, which fails the size check.
int DarkWidth(const QImage& page)
{
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

// A letter that holds the picture alone, printed, scanned and decoded.
TPrintedCode PrintAndScan(const std::string& picture)
{
    QTextDocument letter;
    ReadRtf("{\\rtf1\\ansi " + picture + "\\par}", letter);
    QTemporaryDir directory;
    QFile pdf(directory.filePath("letter.pdf"));
    // A write that fails returns -1. Each failure here is recorded and an empty result returned,
    // so the caller's comparisons fail as well instead of working on missing images.
    if (!pdf.open(QIODevice::WriteOnly) ||
        pdf.write(DocumentPdf(letter, LocalePageLayout(QLocale()), "Order")) < 0) {
        ADD_FAILURE() << "cannot write " << pdf.fileName().toStdString();
        return {};
    }
    // Closing flushes the PDF to disk before the page tool opens it by name.
    pdf.close();
    const QStringList pages =
        PdfPageImages(directory.filePath("letter.pdf"), ScanDotsPerInch, directory.path());
    if (pages.size() != 1) {
        ADD_FAILURE() << pages.size() << " pages";
        return {};
    }
    return {ScannedCodes(pages).toStdString(), DarkWidth(QImage(pages.front()))};
}

// The text behind the last line break counts as a line even when empty: "a\n" gives "a" and "",
// and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Compares line by line, so that a failure names the field that a scanner reads wrongly.
void ExpectSameLines(const std::string& scanned, const std::string& expected)
{
    const std::vector<std::string> scannedLines = Lines(scanned);
    const std::vector<std::string> expectedLines = Lines(expected);
    // Stops this helper before the loop could index past the shorter list; the test that called it
    // goes on.
    ASSERT_EQ(scannedLines.size(), expectedLines.size()) << scanned;
    for (std::size_t i = 0; i < expectedLines.size(); ++i)
        EXPECT_EQ(scannedLines[i], expectedLines[i]) << "line " << i + 1;
}

// Each module of the printed code is as wide as the picture's size on paper says, and at
// least half a millimetre.
void ExpectPrintSize(const std::string& picture, int printedWidthDots)
{
    const std::size_t width = picture.find("\\picw");
    ASSERT_NE(width, std::string::npos);
    // Five characters are skipped for the control word, and the number behind it is the width in
    // pixels, quiet zone on both sides included. For instance, 41 modules across with a quiet zone
    // of 4 would leave 33.
    const int modules = std::stoi(picture.substr(width + 5)) / QrPixelsPerModule - 2 * QrQuietZoneModules;
    // There are 1440 twips to an inch. A module of 48 twips, say, would be 5 dots wide at 150 dots
    // per inch.
    const double moduleDots = double(QrTwipsPerModule) / 1440 * ScanDotsPerInch;
    EXPECT_NEAR(printedWidthDots, modules * moduleDots, 2.0);
    // Dots over dots per inch are inches, times 25.4 millimetres; the limit is met from about
    // 28.35 twips a module.
    EXPECT_GE(moduleDots / ScanDotsPerInch * 25.4, 0.5);
}

TGiroCodeValues GermanWireTransfer()
{
    TGiroCodeValues values;
    values.Bic = "COBADEFFXXX";
    // The literal is split because a hex escape takes in every hex digit behind it, and the "a"
    // would become part of the letter's last byte.
    values.PayeeName = "Quorvane \xc5\x9e"
                       "ahin & Dvo\xc5\x99\xc3\xa1k GmbH";
    values.Iban = "DE89 3704 0044 0532 0130 00";
    values.AmountCents = 3500;
    values.Reference = "RF18539007547034";
    values.AppName = "Belmoth";
    values.CustomerName = "Ay\xc5\x9f"
                          "e \xc5\x9e"
                          "ahin-Dvo\xc5\x99\xc3\xa1k";
    // The Greek word and the euro sign are not sent, so the scan shows "CD--4711".
    values.OrderId = "CD-\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1-4711 \xe2\x82\xac";
    return values;
}

TEST(CodeScan, BankingAppReadsTheWireTransferFieldByField)
{
    const TGiroCodeValues values = GermanWireTransfer();
    const std::string picture = GiroCodeRtf(values, false);
    const TPrintedCode printed = PrintAndScan(picture);
    // The banking app receives the names in the bank transfer alphabet.
    ExpectSameLines(printed.Text, "BCD\n002\n1\nSCT\nCOBADEFFXXX\n"
                                  "Quorvane Sahin & Dvorak GmbH\n"
                                  "DE89370400440532013000\nEUR35.00\n\n\n"
                                  "RF18539007547034 Belmoth Ayse Sahin-Dvorak CD--4711");
    ExpectPrintSize(picture, printed.WidthDots);
}

TOrderCodeValues CustomerBeyond1252()
{
    TOrderCodeValues values;
    values.AppName = "Belmoth";
    values.Licences = 2;
    values.TotalEuroCents = 2500;
    values.TotalDollarCents = 2490;
    values.Payment = TLetterPayment::Check;
    values.Delivery = TLetterDelivery::Email;
    values.OrderId = "7F3A-19";
    values.Reference = "RF3318446744073709551615";
    values.Date = "2024-05-17";
    values.FirstName = "Ay\xc5\x9f"
                       "e \xc5\x9e"
                       "ahin";
    values.LastName =
        "Dvo\xc5\x99\xc3\xa1k-\xce\xa0\xce\xb1\xcf\x80\xce\xb1\xce\xb4\xcf\x8c\xcf\x80\xce\xbf\xcf\x85\xce"
        "\xbb\xce\xbf\xcf\x82";
    values.AddressLines = {"\xce\x9f\xce\xb4\xcf\x8c\xcf\x82 \xce\x95\xcf\x81\xce\xbc\xce\xbf\xcf\x8d 12",
                           "c/o \\Backslash"};
    values.Zip = "105 63";
    values.City = "\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1";
    values.Country = "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1";
    values.Email = "a.sahin@example.org";
    values.Phone = "+30 21 0000";
    values.CommentLines = {"\xe2\x82\xac und \xc5\x81\xc3\xb3\xc5\xba", ""};
    return values;
}

TEST(CodeScan, OrderCodeReadsBackExactlyAsTyped)
{
    const TOrderCodeValues values = CustomerBeyond1252();
    const std::string picture = OrderCodeRtf(values);
    const TPrintedCode printed = PrintAndScan(picture);
    ExpectSameLines(printed.Text, OrderCodePayload(values));
    EXPECT_NE(printed.Text.find("\nlast-name: " + values.LastName + "\n"), std::string::npos);
    // Address lines are joined by a backslash and an n, and a typed backslash is doubled, so the
    // two can be told apart. The literal is checked here because the comparison with
    // OrderCodePayload would agree with itself on a wrong escape.
    EXPECT_NE(printed.Text.find("\naddress: " + values.AddressLines[0] + "\\nc/o \\\\Backslash\n"),
              std::string::npos);
    ExpectPrintSize(picture, printed.WidthDots);
}

TEST(CodeScan, OrderCodeWithTooLongCommentsStillReadsAndSaysItIsCut)
{
    TOrderCodeValues values = CustomerBeyond1252();
    // Thirty lines of 46 bytes each are 1380 bytes, enough to make the payload cut its comments.
    values.CommentLines.assign(30, "Bitte liefern Sie an die Adresse oben, \xc5\x9e"
                                   "ahin.");
    values.InfoLines = {"Kundennummer 17"};
    const std::string picture = OrderCodeRtf(values);
    const TPrintedCode printed = PrintAndScan(picture);
    ExpectSameLines(printed.Text, OrderCodePayload(values));
    // The mark comes last, and the info line stays whole although the comments are cut.
    EXPECT_EQ(Lines(printed.Text).back(), "truncated: yes");
    EXPECT_NE(printed.Text.find("\ninfo: Kundennummer 17\n"), std::string::npos);
    ExpectPrintSize(picture, printed.WidthDots);
}

} // namespace
