#pragma once

#include "ExchangeRate.h"
#include "OrderBook.h"
#include "OrderInvoices.h"

#include <optional>
#include <string>

struct TInvoiceIssue {
    // Set when the order has its invoice.
    std::optional<TIssuedInvoice> Invoice;
    // Why the order has none, which fails that order alone.
    std::string OrderError;
    // Why no invoice can be made or kept for any order (no PDF, an archive that takes no file).
    std::string RunError;
    // Made now rather than found in the book: its archive copy goes if the transaction does not
    // commit (DiscardArchivedInvoice).
    bool Made = false;
};

// The order's invoice, in the caller's transaction: the one the book holds (an order shipped
// again keeps its invoice), or the next number of the series given now, made and kept with
// its bytes, with its copy in the archive folder. A transaction that is not committed leaves
// the number free for the next run, which writes the archive's copy anew. The rate is the
// month's, for an invoice in dollars; nothing when the vendor gave none.
TInvoiceIssue IssueOrderInvoice(TSqliteDatabase& database, const TStoredOrder& stored, long long paidCents,
                                const std::string& today, const std::string& archive,
                                std::optional<TUsdPerEur> usdPerEur);

// A credit note for cents of the order's invoice, in the caller's transaction: the next number
// of the series, referring to the invoice and made from it as it was issued (its kept XML),
// kept and archived as the invoice is. An order without an invoice gets none, nor does an
// amount beyond what the invoice still stands for (OrderError).
TInvoiceIssue IssueCreditNote(TSqliteDatabase& database, const TStoredOrder& stored, long long cents,
                              const std::string& today, const std::string& archive);

// Removes the archive's copy of an invoice whose transaction was not committed, so that the
// archive holds no number the book has not given.
void DiscardArchivedInvoice(const std::string& archive, const TIssuedInvoice& invoice);

// The archive beside the book: "invoices" in the book's folder.
std::string InvoiceArchiveFolder(const std::string& bookPath);

// The archive's copy of an invoice: its number made a safe file name, with ".pdf".
std::string ArchivedInvoicePath(const std::string& archive, const std::string& number);

// The name the customer gets the invoice's PDF under.
std::string InvoiceFileName(const std::string& number);
