#pragma once

#include "Sqlite.h"

#include <string>
#include <string_view>
#include <vector>

// A customer's data erased on request. Orders are made anonymous, never deleted: what
// bookkeeping keeps stays (the amounts, dates, reference, country, what was ordered and
// shipped, the bookings' amounts and dates). The e-mail address, phone, fax, comments and the
// wizard's info go at once; the name and address an invoice shows stay until the retention
// period of the order's last date ends (the end of that year and so many years more), and go
// with the erasure run after it.

enum class TErasureExtent {
    // The name and address are kept until RetainedUntil.
    InvoiceKept,
    Complete,
};

struct TErasedOrder {
    long long Id = 0;
    TErasureExtent Extent = TErasureExtent::Complete;
    // The last day of the retention period.
    std::string RetainedUntil;
    // The numbers of the order's invoices whose bytes went, their archive's copies to go too.
    std::vector<std::string> InvoicesErased;
};

// Whether an erasure of that extent removes the value of the order code's key.
bool IsErasedKey(std::string_view key, TErasureExtent extent);

// The order code with the values the erasure removes left empty and every line that is no
// key this program knows (a later format's, or none at all) left out, as nothing tells what it
// holds. Every other line stays as it was read, so that the code still reads as the values the
// book keeps beside it.
std::string ErasedOrderCode(std::string_view code, TErasureExtent extent);

// Erases the order's customer data in the caller's transaction, as far as the retention period
// allows today, and records it as an act with the reason; the code as its letter had it is
// kept as a digest alone.
TErasedOrder EraseOrder(TSqliteDatabase& database, long long id, const std::string& today, int retentionYears,
                        const std::string& reason);

// The orders whose erasure kept the name and address for a retention period that has ended
// before today, in the book's order.
std::vector<long long> ErasuresDue(TSqliteDatabase& database, const std::string& today);
