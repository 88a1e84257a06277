// The net amounts and VAT made from gross prices: the total is what the customer pays, the VAT
// is worked out per category, and the lines add up to their category.
#include "InvoiceAmounts.h"
#include "SampleInvoices.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace SampleInvoices;

TInvoice WithLines(std::vector<TInvoiceLine> lines, long long paid = 0)
{
    TInvoice invoice;
    invoice.Lines = std::move(lines);
    invoice.PaidCents = paid;
    return invoice;
}

TInvoiceLine Line(long long quantity, long long unitCents, int rate)
{
    return {"Lizenz", quantity, unitCents, rate == 0 ? TVatCategory::Exempt : TVatCategory::Standard, rate};
}

long long RoundedVat(long long net, int rate)
{
    return (2 * net * rate + 10000) / 20000;
}

struct TSplitCase {
    long long Gross;
    int Rate;
    long long Net;
    long long Vat;
};

TEST(InvoiceAmounts, OneGrossAmountSplitsIntoNetAndVat)
{
    const TSplitCase cases[] = {
        {11900, 1900, 10000, 1900}, // a net of whole euros
        {1500, 1900, 1261, 239},    // no net adds up to 15.00: the VAT contained in it
        {1500, 2000, 1250, 250},    {895, 1900, 752, 143}, {1, 1900, 1, 0}, {2, 2550, 2, 0},
        {1500, 0, 1500, 0},
    };
    for (const TSplitCase& c : cases) {
        const TInvoiceAmounts amounts = InvoiceAmounts(WithLines({Line(1, c.Gross, c.Rate)}));
        ASSERT_EQ(amounts.Breakdown.size(), 1u);
        EXPECT_EQ(amounts.Breakdown[0].NetCents, c.Net) << c.Gross << " at " << c.Rate;
        EXPECT_EQ(amounts.Breakdown[0].VatCents, c.Vat) << c.Gross << " at " << c.Rate;
        EXPECT_EQ(amounts.LineNetCents, std::vector<long long>{c.Net});
    }
}

// Every gross amount to 1,000 euros at the rates of the EU: the total is the gross, the VAT the
// rounded product of net and rate wherever some net gives that, else within a cent of it.
TEST(InvoiceAmounts, TheTotalIsTheGrossAndTheVatIsTheNetsRoundedTax)
{
    for (const int rate : {500, 700, 1700, 1900, 2000, 2100, 2550, 2700})
        for (long long gross = 1; gross <= 100000; ++gross) {
            const TVatBreakdown split = InvoiceAmounts(WithLines({Line(1, gross, rate)})).Breakdown[0];
            ASSERT_EQ(split.NetCents + split.VatCents, gross) << gross << " at " << rate;
            const long long exact = RoundedVat(split.NetCents, rate);
            if (split.VatCents == exact)
                continue;
            ASSERT_LE(std::abs(split.VatCents - exact), 1) << gross << " at " << rate;
            for (long long net = split.NetCents - 3; net <= split.NetCents + 3; ++net)
                ASSERT_NE(net + RoundedVat(net, rate), gross)
                    << gross << " at " << rate << " has the net " << net;
        }
}

// 35.00 for three licences at 19 %: each line's VAT on its own (2.39 and 3.19) adds up to 5.58,
// the category's is 5.59 on 29.41, and the lines' nets share those 29.41.
TEST(InvoiceAmounts, VatIsRoundedPerCategoryNotPerLine)
{
    const TInvoiceAmounts amounts =
        InvoiceAmounts(WithLines({Line(1, 1500, 1900), Line(2, 1000, 1900)}, 3500));
    ASSERT_EQ(amounts.Breakdown.size(), 1u);
    const long long perLine = InvoiceAmounts(WithLines({Line(1, 1500, 1900)})).VatCents +
                              InvoiceAmounts(WithLines({Line(2, 1000, 1900)})).VatCents;
    EXPECT_EQ(perLine, 558);
    EXPECT_EQ(amounts.VatCents, 559);
    EXPECT_EQ(amounts.NetCents, 2941);
    EXPECT_EQ(RoundedVat(amounts.NetCents, 1900), amounts.VatCents);
    EXPECT_EQ(amounts.LineNetCents, (std::vector<long long>{1260, 1681}));
    EXPECT_EQ(amounts.GrossCents, 3500);
    EXPECT_EQ(amounts.DueCents, 0);
}

TEST(InvoiceAmounts, EveryOrdersLinesAddUpToTheirCategory)
{
    for (const int rate : {0, 1900, 2000, 2550})
        for (int licences = 1; licences <= 300; ++licences)
            for (const bool withCd : {false, true}) {
                const TVatCategory category = rate == 0 ? TVatCategory::Exempt : TVatCategory::Standard;
                const TInvoiceAmounts amounts = InvoiceAmounts(WithLines(OrderInvoiceLines(
                    licences, withCd, PriceCurrency::Euro, TInvoiceLanguage::German, category, rate)));
                ASSERT_EQ(amounts.Breakdown.size(), 1u);
                EXPECT_EQ(std::accumulate(amounts.LineNetCents.begin(), amounts.LineNetCents.end(), 0LL),
                          amounts.NetCents)
                    << licences << " licences at " << rate;
                ASSERT_EQ(amounts.GrossCents, ProductPriceCents(licences, PriceCurrency::Euro, withCd));
                for (long long net : amounts.LineNetCents)
                    EXPECT_GT(net, 0);
            }
}

TEST(InvoiceAmounts, EachCategoryAndRateHasItsOwnBreakdown)
{
    const TInvoiceAmounts amounts = InvoiceAmounts(
        WithLines({Line(1, 1190, 1900), Line(1, 1070, 700), Line(3, 1190, 1900), Line(1, 500, 0)}, 1000));
    ASSERT_EQ(amounts.Breakdown.size(), 3u);
    EXPECT_EQ(amounts.Breakdown[0].RateBasisPoints, 1900);
    EXPECT_EQ(amounts.Breakdown[0].NetCents, 4000);
    EXPECT_EQ(amounts.Breakdown[0].VatCents, 760);
    EXPECT_EQ(amounts.Breakdown[1].RateBasisPoints, 700);
    EXPECT_EQ(amounts.Breakdown[1].NetCents, 1000);
    EXPECT_EQ(amounts.Breakdown[2].Category, TVatCategory::Exempt);
    EXPECT_EQ(amounts.Breakdown[2].VatCents, 0);
    EXPECT_EQ(amounts.LineNetCents, (std::vector<long long>{1000, 1000, 3000, 500}));
    EXPECT_EQ(amounts.GrossCents, 1190 * 4 + 1070 + 500);
    EXPECT_EQ(amounts.DueCents, amounts.GrossCents - 1000);
}

TEST(OrderInvoiceLines, TheLinesAreThePriceRulesPartsInTheOrdersLanguage)
{
    for (const PriceCurrency currency : {PriceCurrency::Euro, PriceCurrency::Dollar})
        for (int licences = 1; licences <= 300; ++licences)
            for (const bool withCd : {false, true}) {
                const std::vector<TInvoiceLine> lines = OrderInvoiceLines(
                    licences, withCd, currency, TInvoiceLanguage::English, TVatCategory::Standard, 2000);
                ASSERT_EQ(lines.size(), std::size_t(1 + (licences > 1) + withCd));
                long long total = 0;
                for (const TInvoiceLine& line : lines)
                    total += line.Quantity * line.GrossUnitCents;
                ASSERT_EQ(total, ProductPriceCents(licences, currency, withCd));
                EXPECT_EQ(lines[0].Quantity, 1);
                if (licences > 1) {
                    EXPECT_EQ(lines[1].Quantity, licences - 1);
                }
            }
    const std::vector<TInvoiceLine> german = OrderInvoiceLines(
        3, true, PriceCurrency::Euro, TInvoiceLanguage::German, TVatCategory::Standard, 1900);
    EXPECT_EQ(german[0].Name.rfind("Lizenz für ", 0), 0u);
    EXPECT_EQ(german[1].Name.rfind("Weitere Lizenz für ", 0), 0u);
    EXPECT_EQ(german[2].Name.rfind("CD ", 0), 0u);
    EXPECT_EQ(german[2].GrossUnitCents, ProductPriceCents(0, PriceCurrency::Euro, true));
}

} // namespace
