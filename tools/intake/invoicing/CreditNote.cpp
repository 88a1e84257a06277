#include "CreditNote.h"

#include "InvoiceAmounts.h"
#include "InvoiceTexts.h"

#include <algorithm>

TInvoice CreditNoteOf(const TInvoice& invoice, const TCorrectedInvoice& corrected, const std::string& number,
                      const TInvoiceDate& day, long long grossCents)
{
    const TInvoiceAmounts charged = InvoiceAmounts(invoice);
    const long long amount = std::clamp(grossCents, 0LL, charged.GrossCents);
    TInvoice note = invoice;
    note.Type = TInvoiceType::CreditNote;
    note.Number = number;
    note.IssueDate = day;
    note.Corrects = corrected;
    note.Lines.clear();
    long long shared = 0;
    for (std::size_t i = 0; i < charged.Breakdown.size(); ++i) {
        const TVatBreakdown& part = charged.Breakdown[i];
        const bool last = i + 1 == charged.Breakdown.size();
        const long long cents = last ? amount - shared : amount * part.GrossCents / charged.GrossCents;
        shared += cents;
        if (cents > 0)
            note.Lines.push_back(
                {RefundLineName(invoice.Language), 1, cents, part.Category, part.RateBasisPoints});
    }
    note.PaidCents = amount;
    // The VAT in euros as the invoice stated it, shared as its VAT is, not converted anew.
    if (invoice.VatInEuroCents) {
        const long long vat = InvoiceAmounts(note).VatCents;
        note.VatInEuroCents = charged.VatCents == 0
                                  ? 0
                                  : (*invoice.VatInEuroCents * vat + charged.VatCents / 2) / charged.VatCents;
    }
    return note;
}
