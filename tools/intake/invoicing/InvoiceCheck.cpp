#include "InvoiceCheck.h"

#include "Iban.h"
#include "InvoiceAmounts.h"
#include "Utf8Text.h"

#include <algorithm>
#include <string_view>

namespace {

// Far beyond any order, far from overflowing the cents.
constexpr long long MostQuantity = 100000;
constexpr long long MostUnitCents = 100000000;

using TProblem = std::optional<std::string>;

bool HasUpperLetters(std::string_view code, std::size_t count)
{
    return code.size() == count &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// XML carries no control characters, and the texts are UTF-8.
bool IsCleanText(std::string_view text)
{
    return ValidUtf8(text) == text && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
           });
}

TProblem TextProblem(std::string_view what, std::string_view text, bool required)
{
    if (required && text.empty())
        return "the " + std::string(what) + " is missing";
    if (!IsCleanText(text))
        return "the " + std::string(what) + " holds a control character or is not UTF-8";
    return std::nullopt;
}

TProblem AddressProblem(std::string_view party, const TPostalAddress& address)
{
    for (const auto& [what, text] :
         {std::pair{"street", &address.Street}, std::pair{"postal code", &address.PostalCode},
          std::pair{"town", &address.Town}})
        if (TProblem problem =
                TextProblem(std::string(party) + "'s " + what, *text, std::string_view(what) == "town"))
            return problem;
    if (!HasUpperLetters(address.CountryCode, 2))
        return "the " + std::string(party) + "'s country is no ISO 3166 code";
    return std::nullopt;
}

bool HasCategory(const TInvoice& invoice, TVatCategory category)
{
    return std::any_of(invoice.Lines.begin(), invoice.Lines.end(),
                       [&](const TInvoiceLine& line) { return line.Category == category; });
}

TProblem DocumentProblem(const TInvoice& invoice)
{
    if (TProblem problem = TextProblem("invoice number", invoice.Number, true))
        return problem;
    if (!IsRealDate(invoice.IssueDate))
        return "the invoice date is no day of the calendar";
    if (!IsRealDate(invoice.SupplyDate))
        return "the date of supply is no day of the calendar";
    const bool creditNote = invoice.Type == TInvoiceType::CreditNote;
    if (creditNote != invoice.Corrects.has_value())
        return creditNote ? "the credit note names no invoice it corrects"
                          : "the invoice names an invoice it corrects, which only a credit note does";
    if (creditNote && (invoice.Corrects->Number.empty() || !IsCleanText(invoice.Corrects->Number)))
        return "the number of the corrected invoice is missing or not a text";
    if (creditNote && !IsRealDate(invoice.Corrects->IssueDate))
        return "the date of the corrected invoice is no day of the calendar";
    if (!HasUpperLetters(invoice.Currency, 3))
        return "the currency is no ISO 4217 code";
    if ((invoice.Currency != "EUR") != invoice.VatInEuroCents.has_value())
        return invoice.Currency != "EUR" ? "an invoice in " + invoice.Currency + " needs its VAT in euros"
                                         : "an invoice in euros has no VAT in another currency";
    if (TProblem problem = TextProblem("payment reference", invoice.PaymentReference, false))
        return problem;
    if (invoice.PaymentMeans == TPaymentMeans::SepaTransfer && !IsValidIban(invoice.PayeeIban))
        return "the invoice of a transfer needs the IBAN paid to, with its check digits right";
    if (invoice.PaymentMeans != TPaymentMeans::SepaTransfer && !invoice.PayeeIban.empty())
        return "an invoice paid in cash or by cheque names no account paid to";
    return std::nullopt;
}

TProblem PartyProblem(const TInvoice& invoice)
{
    const TInvoiceSeller& seller = invoice.Seller;
    for (const auto& [what, text] :
         {std::pair{"seller's name", &seller.Name}, std::pair{"seller's tax number", &seller.TaxNumber},
          std::pair{"seller's VAT ID", &seller.VatId},
          std::pair{"seller's register number", &seller.RegisterId},
          std::pair{"seller's e-mail address", &seller.Email}, std::pair{"buyer's name", &invoice.Buyer.Name},
          std::pair{"buyer's VAT ID", &invoice.Buyer.VatId},
          std::pair{"buyer's e-mail address", &invoice.Buyer.Email}})
        if (TProblem problem = TextProblem(what, *text, text == &seller.Name || text == &invoice.Buyer.Name))
            return problem;
    if (TProblem problem = AddressProblem("seller", seller.Address))
        return problem;
    if (TProblem problem = AddressProblem("buyer", invoice.Buyer.Address))
        return problem;
    if (seller.TaxNumber.empty() && seller.VatId.empty())
        return "the seller has neither a tax number nor a VAT ID";
    // A VAT ID is left out of an invoice not subject to VAT (BR-O-02), so it cannot name the seller there.
    const bool vatIdShown = !HasCategory(invoice, TVatCategory::NotSubject);
    if (seller.RegisterId.empty() && (seller.VatId.empty() || !vatIdShown))
        return "the seller has neither a VAT ID nor a register number, one of which identifies it in an "
               "electronic invoice";
    return std::nullopt;
}

TProblem LineProblem(const TInvoiceLine& line)
{
    if (TProblem problem = TextProblem("line's name", line.Name, true))
        return problem;
    if (line.Quantity < 1 || line.Quantity > MostQuantity)
        return "the line \"" + line.Name + "\" has no quantity an order has";
    if (line.GrossUnitCents < 1 || line.GrossUnitCents > MostUnitCents)
        return "the line \"" + line.Name + "\" has no price an order has";
    const bool standard = line.Category == TVatCategory::Standard;
    if (standard ? line.RateBasisPoints < 1 || line.RateBasisPoints >= 10000 : line.RateBasisPoints != 0)
        return "the line \"" + line.Name + "\" has a VAT rate its category does not take";
    return std::nullopt;
}

// What each category asks of the invoice besides its lines (BR-E-02, BR-AE-02, BR-IC-02, BR-G-02,
// BR-O-11).
TProblem CategoryProblem(const TInvoice& invoice)
{
    int untaxed = 0;
    for (const TVatCategory category :
         {TVatCategory::Exempt, TVatCategory::ReverseCharge, TVatCategory::Export, TVatCategory::NotSubject,
          TVatCategory::IntraCommunity})
        untaxed += HasCategory(invoice, category);
    if (untaxed > 1)
        return "the invoice mixes two reasons for charging no VAT, which one note cannot give";
    if (untaxed == 1 && invoice.ExemptionNote.empty())
        return "the invoice charges no VAT on a line and gives no note why";
    if (untaxed == 0 && !invoice.ExemptionNote.empty())
        return "the invoice charges VAT on every line and yet gives a note why it does not";
    if (TProblem problem = TextProblem("exemption note", invoice.ExemptionNote, false))
        return problem;
    if (HasCategory(invoice, TVatCategory::ReverseCharge) &&
        (invoice.Seller.VatId.empty() || invoice.Buyer.VatId.empty()))
        return "a reverse charge needs the VAT IDs of the seller and of the buyer";
    if (HasCategory(invoice, TVatCategory::IntraCommunity) &&
        (invoice.Seller.VatId.empty() || invoice.Buyer.VatId.empty()))
        return "an intra-Community supply needs the VAT IDs of the seller and of the buyer";
    if (HasCategory(invoice, TVatCategory::Export) && invoice.Seller.VatId.empty())
        return "an export outside the EU needs the seller's VAT ID";
    if (HasCategory(invoice, TVatCategory::NotSubject) && HasCategory(invoice, TVatCategory::Standard))
        return "an invoice not subject to VAT cannot charge VAT on another line";
    return std::nullopt;
}

} // namespace

std::optional<std::string> InvoiceProblem(const TInvoice& invoice)
{
    if (TProblem problem = DocumentProblem(invoice))
        return problem;
    if (TProblem problem = PartyProblem(invoice))
        return problem;
    if (invoice.Lines.empty())
        return "the invoice has no lines";
    for (const TInvoiceLine& line : invoice.Lines)
        if (TProblem problem = LineProblem(line))
            return problem;
    if (TProblem problem = CategoryProblem(invoice))
        return problem;
    if (invoice.PaidCents < 0 || invoice.PaidCents > InvoiceAmounts(invoice).GrossCents)
        return "the amount paid is not between nothing and the invoice's total";
    return std::nullopt;
}
