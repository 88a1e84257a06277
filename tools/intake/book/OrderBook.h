#pragma once

#include "BankStatement.h"
#include "BookLock.h"
#include "LikelyDuplicates.h"
#include "OrderActs.h"
#include "OrderCheck.h"
#include "OrderCodeReading.h"
#include "OrderInvoiceDetails.h"
#include "PaymentMatching.h"
#include "Sqlite.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The vendor's lasting order book: every order letter taken in, every bank entry taken from a
// statement, and which orders were shipped, in one SQLite file. Each change is one
// transaction, so a run stopped at any point leaves the book as it was before it.
//
// A book is told by its application id; its schema version is SQLite's user_version. A file
// that is not a book (damaged, or another program's database), a book of a newer version and
// one whose schema is not exactly the one it makes (a trigger or a view added, a table changed)
// are refused before anything in it is changed. A file is made a book only while it holds nothing:
// no schema object and user_version 0, as a file just made, empty or by SQLite, does.

// An order code read from a letter, with the page it came from.
struct TLetter {
    std::string Source;
    std::string Code;
};

enum class TLetterOutcome { Added, Known };

struct TAddedLetter {
    TLetterOutcome Outcome = TLetterOutcome::Added;
    // The book's number for the order (for a known letter, the number it had).
    long long Id = 0;
    // OrderCheck's verdict; Duplicate among its reasons when the reference was in the book
    // already with other content.
    TOrderCheck Check;
    TOrderRecord Order;
};

// An order shipped already that the bookings just taken took money back from.
struct TTakenBackAfterShipping {
    long long OrderId = 0;
    std::string Reference;
    long long Cents = 0;
    // What the order was paid after those bookings, as list shows it.
    long long PaidCents = 0;
};

struct TBookedEntries {
    int Added = 0;
    // Entries the book held already, from an earlier statement.
    int Known = 0;
    std::vector<TTakenBackAfterShipping> TakenBackAfterShipping;
};

// One row of the book's listing: the order's values by OrderKeys, or a credit's.
struct TBookRow {
    std::string Id;
    std::string Source;
    TOrderRecord Order;
    // Nothing for a credit's row.
    std::optional<TOrderCheck> Check;
    TPaymentStatus PaymentStatus = TPaymentStatus::Unpaid;
    // The number of the order's invoice, once it has one.
    std::string Invoice;
    TOrderInvoiceDetails InvoiceDetails;
    // The numbers of its credit notes, oldest first, separated by blanks.
    std::string CreditNotes;
    std::string PaidEuro;
    // What counts as paid against the price (see CountedCents), and what debits and reversals
    // took back; for an order.
    std::optional<long long> CountedCents;
    long long TakenBackCents = 0;
    std::string BookingDate;
    std::string Debtor;
    std::string Remittance;
    std::string Shipped;
    // The message file of a hand-off that was begun and never confirmed; empty for none.
    std::string UnconfirmedMail;
    // The book's numbers of the orders this one is likely a duplicate of (LikelyDuplicates.h),
    // in the book's order.
    std::vector<long long> LikelyDuplicateOf;
    // Whether the order is one IsReadyToShip.
    bool ReadyToShip = false;
    // Every act of the journal concerning the order (ActHistory.h).
    std::string Acts;
    // The date the order's code was made and its message written; empty for none.
    std::string Written;
    // How a shipped order went (DeliveryName); empty while it is not shipped, and for an order
    // shipped before the book kept it.
    std::string ShippedBy;
    // For a credit's row: the book's number for the booking (shown as its id), and whether
    // the vendor can give it to orders (money that came in, in euros, no reversal).
    long long BookingId = 0;
    bool Assignable = false;
};

// An order as the book keeps it, for shipping.
struct TStoredOrder {
    long long Id = 0;
    // The order code's text as read from the letter.
    std::string Code;
    std::string Reference;
    TOrderCheck Check;
    // The date it was shipped; empty while it is not.
    std::string Shipped;
    // The message file and date of a hand-off begun and not confirmed; empty for none.
    std::string UnconfirmedMail;
    std::string HandOffBegun;
    // The order as the code reads with the vendor's corrections: what ship sends.
    TOrderRecord Order;
    // The act that cancelled it; nothing while it is not.
    std::optional<TAct> Cancelled;
    // The number of its invoice; empty while it has none.
    std::string Invoice;
    TOrderInvoiceDetails InvoiceDetails;
};

// Whether an order is ready to ship by itself: paid or overpaid (an order paid inside its
// letter only once the vendor confirmed what came; a cancelled order never), its code whole and
// understood (any reason of its check, a later order under a shared reference among them,
// waits for the vendor, who ships it by naming it), not shipped yet, no hand-off of its message
// begun without being confirmed, and none of its likely duplicates taken care of (twinTaken:
// an earlier one paid, or any one shipped or its message handed over): of twin letters the
// customer paid once, the paid one ships; paid twice, the first ships and the later waits for
// the vendor, who cancels it or ships it by naming it.
bool IsReadyToShip(TPaymentStatus status, const TOrderCheck& check, bool shipped, bool handOffUnconfirmed,
                   bool twinTaken);

// The row of a booking that paid no order, or that names several references.
TBookRow UnclaimedRow(const TUnclaimedBooking& unclaimed);

// Reading leaves a file that holds no book yet as it is; changing makes the book there, and
// checks an existing book's every page first, so that no command writes into a damaged book.
enum class TBookUse { Read, Change };

class TOrderBook {
public:
    // Opens the book for the use (for reading alone when use is Read); throws TSqliteError
    // with the reason, naming the file, when the file is no book this program can use, holds
    // none yet and use is Read, or cannot be read or written (its cause named: permission, a
    // read-only folder, a full disk).
    TOrderBook(const std::string& path, TBookUse use);
    ~TOrderBook();
    TOrderBook(const TOrderBook&) = delete;
    TOrderBook& operator=(const TOrderBook&) = delete;

    // Holds the book for one ship run until it is closed, calling waiting first when another
    // run holds it and then waiting for that run to end.
    void HoldForShipRun(const std::function<void()>& waiting);

    // Keeps each letter's order unless the same code is in the book already, in one
    // transaction; added is today's date ("2024-05-21").
    std::vector<TAddedLetter> AddLetters(const std::vector<TLetter>& letters, const std::string& added);

    // Keeps the bookings (already checked as one run's, see ReadRunStatements) in one
    // transaction, noted as taken on that date; an entry the book holds already (by the
    // identity TPaymentMatcher::Add gave it) is passed over. Throws when their amounts with
    // those in the book would add up past what a sum holds. Says which shipped orders they
    // took money back from.
    // What is owed for each shipped order the bookings took money back from (a credit note) is
    // done by takenBack in the same transaction, so that a statement taken twice does it once.
    TBookedEntries
    AddBookings(const std::vector<TBooking>& bookings, const std::string& taken,
                const std::function<void(TSqliteDatabase&, const TTakenBackAfterShipping&)>& takenBack = {});

    // Every order in the book's order, as corrected, with its payment, by the rule of
    // TPaymentMatcher with the vendor's word of the journal (PaymentActs.h; a cancelled order's
    // by CancelledPaymentStatus), its likely duplicates and its acts, then every credit and
    // every reversal that paid no order and every booking that names several references; toShip
    // lists only the orders IsReadyToShip, and no credits.
    void List(bool toShip, const std::function<void(const TBookRow&)>& row);

    // The orders a name on the command line means: the order with that number for a name of
    // digits, else those under that reference (any case, blanks or none).
    std::vector<TStoredOrder> FindOrders(const std::string& name);

    // A number for the book as this connection reads it at the moment (ReadAtOneMoment): it
    // differs from an earlier one when another connection changed the book in between, and
    // stays while only this one did.
    long long OtherConnectionsVersion();

    // The order with the number; its Id is 0 when there is none.
    TStoredOrder Order(long long id);

    // Notes, in a transaction of its own, that the order's message (the file) is being handed
    // over since the date; while that is not confirmed by MarkShipped, the order waits for
    // the vendor. With stillReady, nothing is noted and false returned unless it says, asked
    // within that transaction, that the order is still ready to ship: what the book holds at
    // the moment of the hand-off decides, not what it held when a run began.
    bool BeginHandOff(long long id, const std::string& message, const std::string& date,
                      const std::function<bool()>& stillReady);

    // Forgets a hand-off that certainly did not reach the customer.
    void WithdrawHandOff(long long id);

    // Notes the order shipped on the date, its hand-off confirmed, in a transaction of its own.
    void MarkShipped(long long id, const std::string& date);

    // Runs the change in a transaction of its own under the book's writing lock, committed when
    // it returns and rolled back when it throws: how what the book's other files keep (the acts
    // of OrderActs.h) is written.
    void Change(const std::function<void(TSqliteDatabase&)>& change);
    // Runs read in one read transaction, so that all it reads is of one moment; within a
    // transaction of the caller's, in that one.
    void ReadAtOneMoment(const std::function<void()>& read);
    // Runs the change as Change does with what it deletes overwritten, then rewrites the book's
    // file and empties its log, so that no byte of what was deleted stays in the file or in the
    // log: for an erasure. Throws TSqliteError when the change fails; returns why the file or
    // the log may still hold what was deleted (another command reading the book kept the log
    // from being emptied), empty when neither does.
    std::string ChangeLeavingNoTrace(const std::function<void(TSqliteDatabase&)>& change);
    // The book's connection, for what its other files read.
    TSqliteDatabase& Connection() { return Database; }

private:
    // The checks of the constructor and the making of a new book, under the Writing lock.
    void Open();
    void CreateSchema();
    // Adds what a book of an earlier version lacks.
    void UpgradeSchema();
    // Throws when SQLite finds the book's pages or indexes damaged.
    void CheckPages();
    // The order as its code reads with the corrections among its acts, the one source of what
    // list shows and ship sends; throws when the values kept beside the code (read by values,
    // "SELECT key, value FROM order_values WHERE order_id = ?1", which a listing prepares once)
    // say otherwise (the book was changed by hand).
    TOrderRecord StoredOrder(long long id, const std::string& code, const std::string& reference,
                             TSqliteStatement& values, const std::vector<TAct>& acts);
    // The likely duplicates among the orders not cancelled, as corrected by their acts (by order).
    TLikelyDuplicates LikelyDuplicates(const std::map<long long, std::vector<TAct>>& acts);
    TStoredOrder StoredOrderOf(const TSqliteStatement& row);
    // What debits and reversals took back from each shipped order, by its number.
    std::map<long long, TTakenBackAfterShipping> TakenBackFromShipped();

    std::string Path;
    TBookUse Use;
    // Declared before the connection, so that the connection closes while the lock is held.
    TBookLock Lock;
    std::optional<TBookLock::THeld> Closing;
    TSqliteDatabase Database;
};
