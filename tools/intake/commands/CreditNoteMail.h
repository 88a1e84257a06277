#pragma once

#include "OrderBook.h"
#include "OrderInvoices.h"

#include <ostream>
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

// "3 RF153003", as the book numbers the order and its reference names it (its number again
// for an order without a reference).
std::string CreditedOrderName(long long orderId, const std::string& reference);

// Delivers the credit note and says so on out: "3 RF153003: credit note RE2026-0005 for invoice
// RE2026-0003, written to PATH" (or ", to print: PATH"). False, with why on err, when it was not
// written to the outbox; it is kept in the book and the archive all the same.
bool DeliverAndSayCreditNote(const std::string& name, const TStoredOrder& stored, const TIssuedInvoice& note,
                             const std::string& outbox, const std::string& archive, std::ostream& out,
                             std::ostream& err);
