#pragma once

#include "OrderBook.h"
#include "OrderInvoices.h"

#include <string>

// Where the credit note goes to the customer: written to the outbox as a mail with its PDF
// attached, for the vendor to send, or, for an order that came and went by post alone, to print.
struct TCreditNoteDelivery {
    // The mail in the outbox, or the archive's copy to print.
    std::string Path;
    bool ToPrint = false;
    // Why it was not written; the credit note stays in the book and the archive.
    std::string Error;
};

TCreditNoteDelivery DeliverCreditNote(const TStoredOrder& stored, const TIssuedInvoice& note,
                                      const std::string& outbox, const std::string& archive);
