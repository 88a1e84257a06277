#include "LetterCodePlaceholders.h"
#include "Exceptions.h"
#include "LetterVendor.h"
#include "OrderLetterFilling.h"
#include "Text1252.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include <string>

namespace {

TOrderLetterValues OrderWithoutCodes(TLetterPayment payment)
{
    TOrderLetterValues values;
    values.FirstName = QString::fromUtf8("Ayşe");
    values.LastName = QString::fromUtf8("Şahin");
    values.Licences = 3;
    values.OrderId = "T42";
    values.AppName = "Belmoth";
    values.Payment = payment;
    values.PriceEuroCents = 3500;
    values.PriceDollarCents = 3485;
    values.Vendor = LetterVendorFromSettings(false);
    return values;
}

TOrderLetterValues Order(TLetterPayment payment)
{
    TOrderLetterValues values = OrderWithoutCodes(payment);
    values.RichTextPlaceholders = LetterCodePlaceholders(values);
    return values;
}

std::size_t Pictures(const std::string& letter)
{
    std::size_t count = 0;
    for (std::size_t at = letter.find("{\\pict"); at != std::string::npos;
         at = letter.find("{\\pict", at + 1))
        ++count;
    return count;
}

// The credit-transfer code for a wire transfer only, the order's code always; a placeholder
// never stays as text.
TEST(LetterCodePlaceholders, GiroCodeForWireTransferOnlyOrderCodeAlways)
{
    const struct {
        TLetterPayment Payment;
        std::size_t GiroCodes;
    } cases[] = {{TLetterPayment::Cash, 0}, {TLetterPayment::Check, 0}, {TLetterPayment::WireTransfer, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Payment));
        const TOrderLetterValues values = Order(c.Payment);
        EXPECT_EQ(Pictures(FillOrderLetter("{\\rtf1 [<GIROCODE>]}", values)), c.GiroCodes);
        EXPECT_EQ(FillOrderLetter("{\\rtf1 [<GIROCODE>]}", values).find("GIROCODE"), std::string::npos);
        EXPECT_EQ(Pictures(FillOrderLetter("{\\rtf1 [<ORDERCODE>]}", values)), 1u);
    }
}

// The picture of a rich-text picture group: its hexadecimal PNG data read back.
QImage Picture(const std::string& rtf)
{
    // The data starts on the line after the picture's size and runs to the group's end.
    QByteArray hex;
    for (std::size_t at = rtf.find('\n', rtf.find("\\pichgoal")); at < rtf.size() && rtf[at] != '}'; ++at)
        if (std::isxdigit(static_cast<unsigned char>(rtf[at])))
            hex += rtf[at];
    return QImage::fromData(QByteArray::fromHex(hex), "PNG");
}

int FirstDarkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

int LastDarkRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

// Side by side on one line the two pictures stand on the line's base: drawn to one height
// with each code at its top, the codes start at one height.
TEST(LetterCodePlaceholders, BothCodesStartAtOneHeight)
{
    TOrderLetterValues values = Order(TLetterPayment::WireTransfer);
    values.CommentLines = {QString("Bitte schnell liefern. ").repeated(20)};
    std::map<std::string, std::string> placeholders;
    for (const TRichTextPlaceholder& placeholder : LetterCodePlaceholders(values))
        placeholders[placeholder.Placeholder] = placeholder.Rtf;
    const QImage giroCode = Picture(placeholders["<GIROCODE>"]);
    const QImage orderCode = Picture(placeholders["<ORDERCODE>"]);
    ASSERT_FALSE(giroCode.isNull());
    ASSERT_FALSE(orderCode.isNull());
    EXPECT_LT(giroCode.width(), orderCode.width());
    EXPECT_EQ(giroCode.height(), orderCode.height());
    EXPECT_EQ(FirstDarkRow(giroCode), FirstDarkRow(orderCode));
    // Below the smaller code there is blank paper only, beyond its own quiet zone.
    EXPECT_LT(LastDarkRow(giroCode), giroCode.width());
    EXPECT_GT(LastDarkRow(orderCode), giroCode.width());
}

// A vendor who takes a placeholder out of the template gets no code and no error.
TEST(LetterCodePlaceholders, ATemplateWithoutThemShowsNoCode)
{
    const std::string letter =
        FillOrderLetter("{\\rtf1 <FNAME> <LNAME>\\par}", Order(TLetterPayment::WireTransfer));
    EXPECT_EQ(Pictures(letter), 0u);
}

// Bank details that no transfer can be made to stop Finish with a message in the edition's
// language, whichever language the vendor's names are in.
TEST(LetterCodePlaceholders, BankDetailsNoTransferCanGoToAreToldInTheEditionsLanguage)
{
    const struct {
        bool English;
        const char* Message;
    } editions[] = {{true, "The payee's name must have 1 to 70 characters."},
                    {false, "Der Name des Zahlungsempf\xc3\xa4ngers muss 1 bis 70 Zeichen haben."}};
    for (const auto& edition : editions) {
        TOrderLetterValues values = OrderWithoutCodes(TLetterPayment::WireTransfer);
        values.IsEnglish = edition.English;
        values.Vendor = LetterVendorFromSettings(edition.English);
        values.Vendor.AccountHolder = " ";
        try {
            LetterCodePlaceholders(values);
            ADD_FAILURE() << "no fault for the English edition: " << edition.English;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), Text1252FromUtf8(edition.Message));
        }
    }
}

} // namespace
