// An invoice in US dollars that states its VAT in euros: the month's rate as the vendor types
// it, the credit note that shares the euro VAT as the invoice stated it, and the figures in
// euros that the one-stop shop's return adds up; the credit note passes the official rules.
#include "CreditNote.h"
#include "CrossIndustryInvoice.h"
#include "EinvoiceValidation.h"
#include "ExchangeRate.h"
#include "InvoiceAmounts.h"
#include "IssuedInvoiceFigures.h"
#include "SampleInvoices.h"

#include <gtest/gtest.h>

namespace {

using namespace SampleInvoices;

// Three licences and the CD, in dollars, to a German consumer at 19 %, its VAT in euros at 1.0842.
TInvoice DollarInvoice()
{
    TInvoice invoice = PaidOrder(GermanCompany(), GermanConsumer(), 3, true, TVatCategory::Standard, 1900);
    invoice.Lines =
        OrderInvoiceLines(3, true, PriceCurrency::Dollar, invoice.Language, TVatCategory::Standard, 1900);
    invoice.Currency = "USD";
    invoice.PaidCents = ProductPriceCents(3, PriceCurrency::Dollar, true);
    invoice.VatInEuroCents = EuroCentsOf(InvoiceAmounts(invoice).VatCents, *ReadUsdPerEur("1.0842"));
    return invoice;
}

} // namespace

TEST(DollarInvoice, TheRateIsReadAsTypedAndConvertsToTheCent)
{
    const std::pair<const char*, long long> rates[] = {
        {"1.0842", 1084200},
        {"1", 1000000},
        {"0.95", 950000},
        {"1.123456", 1123456},
        {"999.5", 999500000},
        {"1,0842", 0},
        {"1.1234567", 0},
        {"", 0},
        {"0", 0},
        {"0.000000", 0},
        {"1.", 0},
        {".5", 0},
        {"1000", 0},
        {"-1.08", 0},
        {"1.08 ", 0},
    };
    for (const auto& [text, millionths] : rates) {
        const std::optional<TUsdPerEur> rate = ReadUsdPerEur(text);
        EXPECT_EQ(rate ? rate->Millionths : 0, millionths) << text;
    }
    const TUsdPerEur rate = *ReadUsdPerEur("1.0842");
    // 5.56 / 1.0842 = 5.1282; 1.0842 / 1.0842 = 1; halves away from zero.
    EXPECT_EQ(EuroCentsOf(556, rate), 513);
    EXPECT_EQ(EuroCentsOf(-556, rate), -513);
    EXPECT_EQ(EuroCentsOf(108, *ReadUsdPerEur("1.08")), 100);
    EXPECT_EQ(EuroCentsOf(1, *ReadUsdPerEur("2")), 1);
    EXPECT_EQ(EuroCentsOf(0, rate), 0);
}

TEST(DollarInvoice, ACreditNoteSharesTheEuroVatAsTheInvoiceStatedIt)
{
    const TInvoice invoice = DollarInvoice();
    const TInvoiceAmounts charged = InvoiceAmounts(invoice);
    const TInvoice whole = CreditNoteOf(invoice, {invoice.Number, invoice.IssueDate}, "R2026-0043",
                                        {2026, 12, 28}, charged.GrossCents);
    EXPECT_EQ(whole.Currency, "USD");
    EXPECT_EQ(whole.VatInEuroCents, invoice.VatInEuroCents);
    const TInvoice half = CreditNoteOf(invoice, {invoice.Number, invoice.IssueDate}, "R2026-0044",
                                       {2026, 12, 28}, charged.GrossCents / 2);
    const long long halfVat = InvoiceAmounts(half).VatCents;
    ASSERT_TRUE(half.VatInEuroCents);
    EXPECT_EQ(*half.VatInEuroCents,
              (*invoice.VatInEuroCents * halfVat + charged.VatCents / 2) / charged.VatCents);
    EXPECT_LT(*half.VatInEuroCents, *invoice.VatInEuroCents);

    std::map<std::string, std::string> xml = {{"invoice.xml", CrossIndustryInvoiceXml(invoice)},
                                              {"half.xml", CrossIndustryInvoiceXml(half)}};
    for (const auto& [name, verdict] : ValidateEinvoices(xml))
        EXPECT_TRUE(verdict.Valid()) << name << ": " << verdict.Text();
}

TEST(DollarInvoice, ItsFiguresInEurosShareTheStatedVatAndConvertTheNets)
{
    const TInvoice invoice = DollarInvoice();
    const std::optional<TIssuedInvoiceFigures> figures =
        ReadIssuedInvoiceFigures(CrossIndustryInvoiceXml(invoice));
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Currency, "USD");
    EXPECT_EQ(figures->VatInEuroCents, invoice.VatInEuroCents);
    const std::optional<std::vector<TIssuedRateFigures>> euros = RateFiguresInEuros(*figures);
    ASSERT_TRUE(euros);
    ASSERT_EQ(euros->size(), 1u);
    EXPECT_EQ((*euros)[0].VatCents, *invoice.VatInEuroCents);
    const TInvoiceAmounts amounts = InvoiceAmounts(invoice);
    // The rate the rounded VAT implies is the month's to within the rounding of its cents.
    EXPECT_NEAR(static_cast<double>((*euros)[0].NetCents),
                static_cast<double>(EuroCentsOf(amounts.NetCents, *ReadUsdPerEur("1.0842"))), 3.0);

    // An invoice in euros is its own figures; one in dollars without VAT gives none in euros.
    TInvoice euro = PaidOrder(GermanCompany(), GermanConsumer(), 3, false, TVatCategory::Standard, 1900);
    const std::optional<TIssuedInvoiceFigures> euroFigures =
        ReadIssuedInvoiceFigures(CrossIndustryInvoiceXml(euro));
    ASSERT_TRUE(euroFigures);
    EXPECT_FALSE(euroFigures->VatInEuroCents);
    EXPECT_EQ(RateFiguresInEuros(*euroFigures)->front().VatCents, euroFigures->Rates.front().VatCents);
    TIssuedInvoiceFigures untaxed = *figures;
    untaxed.VatInEuroCents = 0;
    untaxed.Rates = {{"0", "O", 3485, 0}};
    EXPECT_FALSE(RateFiguresInEuros(untaxed));
}
