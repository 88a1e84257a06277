#include "LetterCodePlaceholders.h"
#include "LetterVendor.h"
#include "OrderLetterFilling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TOrderLetterValues Order(TLetterPayment payment)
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

// A vendor who takes a placeholder out of the template gets no code and no error.
TEST(LetterCodePlaceholders, ATemplateWithoutThemShowsNoCode)
{
    const std::string letter =
        FillOrderLetter("{\\rtf1 <FNAME> <LNAME>\\par}", Order(TLetterPayment::WireTransfer));
    EXPECT_EQ(Pictures(letter), 0u);
}

} // namespace
