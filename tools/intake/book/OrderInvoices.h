#pragma once

#include "Sqlite.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The invoices and credit notes the book has issued, each kept as it was given to the customer.

enum class TIssuedKind { Invoice, CreditNote };

// Where the next number of a series stands: its year (0 for a counter that runs on) and count.
struct TInvoiceSeries {
    int Year = 0;
    long long Count = 0;
};

struct TIssuedInvoice {
    std::string Number;
    TInvoiceSeries Series;
    TIssuedKind Kind = TIssuedKind::Invoice;
    long long OrderId = 0;
    // "2026-12-19".
    std::string Issued;
    std::string Supplied;
    // The number of the invoice a credit note corrects.
    std::string Corrects;
    std::string Xml;
    std::string Pdf;
};

// The next count of the series, in the caller's transaction: one past the highest the book
// holds, so that a run stopped before its commit leaves neither a gap nor a number twice.
TInvoiceSeries NextInvoiceCount(TSqliteDatabase& database, int year);

// The number a count is written as: the prefix, the year and the count of four digits for a
// yearly series ("RE2026-0007"), the prefix and six digits for a running one ("RE000007").
std::string InvoiceNumberText(std::string_view prefix, const TInvoiceSeries& series);

// Keeps the invoice in the caller's transaction; a number the book holds already is refused
// by the book (TSqliteError).
void RecordInvoice(TSqliteDatabase& database, const TIssuedInvoice& invoice);

// The order's invoice (not a credit note), as issued; nothing when none was.
std::optional<TIssuedInvoice> InvoiceOfOrder(TSqliteDatabase& database, long long orderId);

// The numbers an order's invoice and credit notes were issued under.
struct TOrderInvoiceNumbers {
    std::string Invoice;
    // By count, blank between.
    std::string CreditNotes;
};

// Those of every order that has any, by order, read in one pass over the invoices: looking
// them up order by order would read each invoice's whole row, PDF and all, to find it.
std::map<long long, TOrderInvoiceNumbers> InvoiceNumbersByOrder(TSqliteDatabase& database);

// Each invoice and credit note issued from the first day to the last (both "2026-12-31"
// inclusive), by number; without its PDF, which the XML says all of.
void ForEachIssued(TSqliteDatabase& database, const std::string& first, const std::string& last,
                   const std::function<void(const TIssuedInvoice&)>& invoice);

// The order's credit notes, as issued, by number.
std::vector<TIssuedInvoice> CreditNotesOfOrder(TSqliteDatabase& database, long long orderId);
