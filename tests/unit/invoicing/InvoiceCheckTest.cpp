// What keeps an invoice from being written, each named in one line before any XML is made.
#include "CrossIndustryInvoice.h"
#include "InvoiceCheck.h"
#include "SampleInvoices.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace SampleInvoices;

TInvoice Sound()
{
    return PaidOrder(GermanCompany(), GermanConsumer(), 3, false, TVatCategory::Standard, 1900);
}

TInvoice SmallBusiness()
{
    return PaidOrder(GermanSmallBusiness(), GermanConsumer(), 1, false, TVatCategory::Exempt, 0,
                     "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.");
}

void SetCategory(TInvoice& invoice, TVatCategory category)
{
    for (TInvoiceLine& line : invoice.Lines) {
        line.Category = category;
        line.RateBasisPoints = 0;
    }
    invoice.ExemptionNote = "Why no VAT.";
}

struct TFlaw {
    const char* What;
    std::function<TInvoice()> Invoice;
    // A part of the message.
    const char* Message;
};

const TFlaw Flaws[] = {
    {"a small business with only a tax number",
     [] {
         TInvoice invoice = SmallBusiness();
         invoice.Seller.VatId.clear();
         return invoice;
     },
     "neither a VAT ID nor a register number"},
    {"no seller tax number or VAT ID",
     [] {
         TInvoice invoice = SmallBusiness();
         invoice.Seller.VatId.clear();
         invoice.Seller.TaxNumber.clear();
         invoice.Seller.RegisterId = "HRA 1";
         return invoice;
     },
     "neither a tax number nor a VAT ID"},
    {"an exempt line without the note",
     [] {
         TInvoice invoice = SmallBusiness();
         invoice.ExemptionNote.clear();
         return invoice;
     },
     "gives no note why"},
    {"a note on an invoice with VAT on every line",
     [] {
         TInvoice invoice = Sound();
         invoice.ExemptionNote = "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.";
         return invoice;
     },
     "yet gives a note"},
    {"a 31 February",
     [] {
         TInvoice invoice = Sound();
         invoice.IssueDate = {2026, 2, 31};
         return invoice;
     },
     "the invoice date is no day"},
    {"a 29 February outside a leap year",
     [] {
         TInvoice invoice = Sound();
         invoice.SupplyDate = {2027, 2, 29};
         return invoice;
     },
     "the date of supply is no day"},
    {"a 29 February 1900",
     [] {
         TInvoice invoice = Sound();
         invoice.SupplyDate = {1900, 2, 29};
         return invoice;
     },
     "the date of supply is no day"},
    {"a credit note correcting nothing",
     [] {
         TInvoice invoice = Sound();
         invoice.Type = TInvoiceType::CreditNote;
         return invoice;
     },
     "names no invoice it corrects"},
    {"a credit note correcting an invoice of 31 April",
     [] {
         TInvoice invoice = Sound();
         invoice.Type = TInvoiceType::CreditNote;
         invoice.Corrects = TCorrectedInvoice{"R2026-0001", {2026, 4, 31}};
         return invoice;
     },
     "the date of the corrected invoice"},
    {"an invoice in dollars without the VAT in euros",
     [] {
         TInvoice invoice = Sound();
         invoice.Currency = "USD";
         return invoice;
     },
     "an invoice in USD needs its VAT in euros"},
    {"a currency that is no code",
     [] {
         TInvoice invoice = Sound();
         invoice.Currency = "Euro";
         return invoice;
     },
     "no ISO 4217 code"},
    {"a reverse charge without the buyer's VAT ID",
     [] {
         TInvoice invoice = Sound();
         SetCategory(invoice, TVatCategory::ReverseCharge);
         return invoice;
     },
     "VAT IDs of the seller and of the buyer"},
    {"an intra-Community supply without the buyer's VAT ID",
     [] {
         TInvoice invoice = Sound();
         SetCategory(invoice, TVatCategory::IntraCommunity);
         return invoice;
     },
     "intra-Community supply needs the VAT IDs"},
    {"an export without the seller's VAT ID",
     [] {
         TInvoice invoice = Sound();
         SetCategory(invoice, TVatCategory::Export);
         invoice.Seller.VatId.clear();
         return invoice;
     },
     "needs the seller's VAT ID"},
    {"not subject to VAT with a seller known by its VAT ID only",
     [] {
         TInvoice invoice = Sound();
         SetCategory(invoice, TVatCategory::NotSubject);
         invoice.Seller.RegisterId.clear();
         return invoice;
     },
     "neither a VAT ID nor a register number"},
    {"not subject to VAT beside a line with VAT",
     [] {
         TInvoice invoice = Sound();
         invoice.Lines[0].Category = TVatCategory::NotSubject;
         invoice.Lines[0].RateBasisPoints = 0;
         invoice.ExemptionNote = "Nicht steuerbar.";
         return invoice;
     },
     "cannot charge VAT on another line"},
    {"two reasons for no VAT",
     [] {
         TInvoice invoice = SmallBusiness();
         invoice.Lines.push_back(invoice.Lines[0]);
         invoice.Lines[1].Category = TVatCategory::Export;
         return invoice;
     },
     "mixes two reasons"},
    {"a rate on an exempt line",
     [] {
         TInvoice invoice = SmallBusiness();
         invoice.Lines[0].RateBasisPoints = 1900;
         return invoice;
     },
     "a VAT rate its category does not take"},
    {"a standard line without a rate",
     [] {
         TInvoice invoice = Sound();
         invoice.Lines[0].RateBasisPoints = 0;
         return invoice;
     },
     "a VAT rate its category does not take"},
    {"a country written out",
     [] {
         TInvoice invoice = Sound();
         invoice.Buyer.Address.CountryCode = "Deutschland";
         return invoice;
     },
     "the buyer's country is no ISO 3166 code"},
    {"a buyer without a town",
     [] {
         TInvoice invoice = Sound();
         invoice.Buyer.Address.Town.clear();
         return invoice;
     },
     "the buyer's town is missing"},
    {"a control character in a name",
     [] {
         TInvoice invoice = Sound();
         invoice.Buyer.Name = "Max\x01Mustermann";
         return invoice;
     },
     "the buyer's name holds a control character"},
    {"a name that is not UTF-8",
     [] {
         TInvoice invoice = Sound();
         invoice.Buyer.Name = "M\xfcller";
         return invoice;
     },
     "is not UTF-8"},
    {"more paid than the total",
     [] {
         TInvoice invoice = Sound();
         invoice.PaidCents = 3501;
         return invoice;
     },
     "the amount paid"},
    {"no licences",
     [] {
         TInvoice invoice = Sound();
         invoice.Lines[1].Quantity = 0;
         return invoice;
     },
     "has no quantity"},
    {"a transfer without the account",
     [] {
         TInvoice invoice = Sound();
         invoice.PayeeIban.clear();
         return invoice;
     },
     "needs the IBAN"},
    {"an IBAN whose check digits fail",
     [] {
         TInvoice invoice = Sound();
         invoice.PayeeIban = "DE33370199004711081500";
         return invoice;
     },
     "needs the IBAN"},
    {"an account on a cash invoice",
     [] {
         TInvoice invoice = Sound();
         invoice.PaymentMeans = TPaymentMeans::Cash;
         return invoice;
     },
     "names no account"},
    {"an invoice correcting another",
     [] {
         TInvoice invoice = Sound();
         invoice.Corrects = TCorrectedInvoice{"R2026-0001", {2026, 4, 30}};
         return invoice;
     },
     "which only a credit note does"},
    {"no lines",
     [] {
         TInvoice invoice = Sound();
         invoice.Lines.clear();
         return invoice;
     },
     "has no lines"},
};

TEST(InvoiceCheck, EachFlawIsNamedAndNoXmlIsWritten)
{
    for (const TFlaw& flaw : Flaws) {
        const TInvoice invoice = flaw.Invoice();
        const std::optional<std::string> problem = InvoiceProblem(invoice);
        ASSERT_TRUE(problem) << flaw.What;
        EXPECT_NE(problem->find(flaw.Message), std::string::npos) << flaw.What << ": " << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << flaw.What;
        try {
            CrossIndustryInvoiceXml(invoice);
            ADD_FAILURE() << flaw.What << " was written";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), *problem);
        }
    }
}

TEST(InvoiceCheck, SoundInvoicesPass)
{
    TInvoice leapDay = Sound();
    leapDay.IssueDate = {2028, 2, 29};
    TInvoice paidCash = SmallBusiness();
    paidCash.PaymentMeans = TPaymentMeans::Cash;
    paidCash.PayeeIban.clear();
    for (const TInvoice& invoice : {Sound(), SmallBusiness(), leapDay, paidCash})
        EXPECT_EQ(InvoiceProblem(invoice), std::nullopt) << InvoiceProblem(invoice).value_or("");
}

} // namespace
