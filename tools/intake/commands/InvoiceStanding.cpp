#include "InvoiceStanding.h"

#include "IssuedInvoiceFigures.h"

TInvoiceStanding InvoiceStandingOf(TSqliteDatabase& database, long long orderId)
{
    TInvoiceStanding standing;
    standing.Invoice = InvoiceOfOrder(database, orderId);
    if (!standing.Invoice)
        return standing;
    const std::optional<TIssuedInvoiceFigures> charged = ReadIssuedInvoiceFigures(standing.Invoice->Xml);
    if (!charged) {
        standing.Error = "invoice " + standing.Invoice->Number + " cannot be read back from the book";
        return standing;
    }
    standing.StandingCents = charged->GrossCents;
    for (const TIssuedInvoice& note : CreditNotesOfOrder(database, orderId)) {
        if (note.Corrects != standing.Invoice->Number)
            continue;
        const std::optional<TIssuedInvoiceFigures> credited = ReadIssuedInvoiceFigures(note.Xml);
        if (!credited) {
            standing.Error = "credit note " + note.Number + " cannot be read back from the book";
            return standing;
        }
        standing.StandingCents -= credited->GrossCents;
    }
    return standing;
}
