#pragma once

#include "Sqlite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The book's journal: each act done to an order or a booking beyond what the rules decide
// by themselves, the vendor's with the vendor's reason, and the book's own events. Acts are
// only ever added; what an order's state is follows from its acts and its payments.

enum class TActKind {
    // What came inside the envelope: cash counted (cents: the amount) or a cheque cleared, or
    // nothing of it (nothing enclosed, the cheque bounced).
    CashCounted,
    ChequeCleared,
    EnvelopeRefused,
    // A booking that paid no order given to one (cents: the share, for a booking split over
    // several orders).
    CreditAssigned,
    // An order paid short accepted as paid (bank fees), or what was paid over given back
    // (cents: what was written off, or given back).
    ShortfallAccepted,
    OverpaymentRefunded,
    // An order that never ships and pays nothing (a duplicate letter, a withdrawn order).
    Cancelled,
    // One of an order's values set anew by the vendor (field: its key, value: the new value);
    // the code stays as it was read.
    Corrected,
    // A reminder of an unpaid wire transfer, by its level.
    FirstReminder,
    SecondReminder,
    // A ship run could not ship the order (value: the reason).
    ShippingFailed,
    // The customer's data erased on request: with field "retained-until", the name and address
    // an invoice must show are kept until that date (value) and erased by a later run; without
    // it, all of them are gone.
    Erased,
};

// The name an act's kind has in the book and in list ("cash-counted").
std::string_view ActKindName(TActKind kind);
// The kind of that name; nothing for a name the book does not know.
std::optional<TActKind> ActKindNamed(std::string_view name);

struct TAct {
    long long Id = 0;
    // "2024-05-21".
    std::string Done;
    TActKind Kind = TActKind::Cancelled;
    // 0 for none.
    long long OrderId = 0;
    long long BookingId = 0;
    std::optional<long long> Cents;
    std::string Field;
    std::string Value;
    std::string Reason;
};

// Adds the act in the caller's transaction; its Id is the book's number for it.
long long RecordAct(TSqliteDatabase& database, const TAct& act);

// The acts concerning the order, in the order they were done.
std::vector<TAct> ActsOfOrder(TSqliteDatabase& database, long long orderId);

// Every act, in the order they were done; throws TSqliteError for a kind the book does not
// know (a damaged or newer book).
std::vector<TAct> AllActs(TSqliteDatabase& database);
