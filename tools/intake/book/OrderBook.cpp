#include "OrderBook.h"

#include "Cents.h"
#include "OrderCheck.h"
#include "PaymentMatching.h"
#include "RemittanceReferences.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

namespace {

// "BMOB" in the file's header marks a Belmoth order book.
constexpr long long BookApplicationId = 0x424D4F42;
constexpr long long SchemaVersion = 2;
// Version 1 had no hand-offs; a book of it is upgraded when it is changed.
constexpr long long HandOffsSince = 2;
// A second command waits this long for the first to finish its transaction; ship holds the
// book only for one order at a time.
constexpr int BusyTimeoutMilliseconds = 5 * 60 * 1000;

// The tables Schema makes, which a book holds and no others; SQLite's own are not counted.
const std::set<std::string> BookTables = {"bookings", "entries", "hand_offs", "order_values", "orders"};
const std::set<std::string> VersionOneTables = {"bookings", "entries", "order_values", "orders"};
const char* const TablesQuery =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'";

const char* const Schema = R"sql(
CREATE TABLE orders (
    id INTEGER PRIMARY KEY,
    source TEXT NOT NULL,
    code TEXT NOT NULL,
    reference TEXT NOT NULL,
    check_text TEXT NOT NULL,
    added TEXT NOT NULL,
    shipped TEXT);
CREATE INDEX orders_by_reference ON orders(reference);
CREATE INDEX orders_by_code ON orders(code);
CREATE TABLE order_values (
    order_id INTEGER NOT NULL REFERENCES orders(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (order_id, key)) WITHOUT ROWID;
CREATE TABLE entries (identity TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE bookings (
    id INTEGER PRIMARY KEY,
    taken TEXT NOT NULL,
    cents INTEGER NOT NULL,
    currency TEXT NOT NULL,
    booking_date TEXT NOT NULL,
    debtor TEXT NOT NULL,
    remittance TEXT NOT NULL,
    takes_back INTEGER NOT NULL,
    named TEXT NOT NULL,
    sole_reference TEXT,
    ambiguous INTEGER NOT NULL);
CREATE INDEX bookings_by_reference ON bookings(sole_reference);
)sql";

// An order's message that is being handed over: noted before the hand-off and removed when
// the order is marked shipped, so that a run killed in between leaves the order waiting for
// the vendor instead of mailing the customer again.
const char* const HandOffsSchema = R"sql(
CREATE TABLE hand_offs (
    order_id INTEGER PRIMARY KEY REFERENCES orders(id),
    message TEXT NOT NULL,
    begun TEXT NOT NULL);
)sql";

// A booking's takes_back: it pays (0), takes back as a debit (1), or is a reversal (2), which
// is listed when it names no order.
constexpr long long Pays = 0;
constexpr long long TakesBackByDebit = 1;
constexpr long long TakesBackByReversal = 2;

// What the bookings in euros that name this order's reference and no other paid for it, as
// TPaymentMatcher::PaymentFor adds it up: they pay the first order under the reference, and a
// later one (flagged duplicate when it was added) is given nothing.
const char* const OrdersQuery = R"sql(
SELECT o.id, o.source, o.check_text, o.shipped, p.paid, p.latest, o.later, h.message
FROM (SELECT *, reference <> '' AND EXISTS (SELECT 1 FROM orders e WHERE e.reference = orders.reference
          AND e.id < orders.id) AS later
      FROM orders) o
LEFT JOIN (
    SELECT sole_reference, SUM(CASE WHEN takes_back THEN -cents ELSE cents END) AS paid,
           MAX(booking_date) AS latest
    FROM bookings WHERE currency = 'EUR' AND sole_reference IS NOT NULL GROUP BY sole_reference) p
  ON o.reference <> '' AND NOT o.later AND p.sole_reference = o.reference
LEFT JOIN hand_offs h ON h.order_id = o.id
ORDER BY o.id
)sql";

// The credits, reversals and refunds naming a reference that no order claims (those in
// another currency among them), and the bookings in euros that name several references, as
// TPaymentMatcher::Unclaimed lists them.
const char* const UnclaimedQuery = R"sql(
SELECT b.named, b.ambiguous, b.currency, b.cents, b.takes_back, b.booking_date, b.debtor, b.remittance
FROM bookings b
WHERE b.ambiguous OR ((b.takes_back <> 1 OR b.named <> '') AND NOT (b.currency = 'EUR' AND b.sole_reference IS NOT NULL
    AND EXISTS (SELECT 1 FROM orders o WHERE o.reference = b.sole_reference)))
ORDER BY b.id
)sql";

std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ";") + part;
    return joined;
}

const char* const StoredOrderQuery =
    "SELECT id, code, reference, check_text, coalesce(shipped, ''), h.message, h.begun FROM orders "
    "LEFT JOIN hand_offs h ON h.order_id = orders.id ";

TStoredOrder StoredOrderOf(const TSqliteStatement& row)
{
    return {row.Number(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5), row.Text(6)};
}

} // namespace

TOrderBook::TOrderBook(const std::string& path, TBookUse use) : Database(path)
{
    Database.Execute("PRAGMA busy_timeout = " + std::to_string(BusyTimeoutMilliseconds));
    long long applicationId = 0;
    long long objects = 0;
    long long version = 0;
    std::set<std::string> tables;
    // Read in one transaction, so that a book another command is making at this moment is
    // seen either before or after, never as tables without the book's mark.
    try {
        Database.Execute("BEGIN");
        applicationId = Database.QueryNumber("PRAGMA application_id");
        objects = Database.QueryNumber("SELECT count(*) FROM sqlite_schema");
        version = Database.QueryNumber("PRAGMA user_version");
        TSqliteStatement names(Database, TablesQuery);
        while (names.Step())
            tables.insert(names.Text(0));
        Database.Execute("COMMIT");
    } catch (const TSqliteError& error) {
        throw TSqliteError(path + " is not an order book (" + error.what() + "); it is left as it is");
    }
    const bool holdsNothing = applicationId == 0 && objects == 0 && version == 0;
    if (holdsNothing && use == TBookUse::Read)
        throw TSqliteError(path + " holds no order book yet; add or pay makes one");
    if (applicationId != BookApplicationId && !holdsNothing)
        throw TSqliteError(path + " is another program's database, not an order book; it is left as it is");
    if (applicationId == BookApplicationId) {
        if (version > SchemaVersion)
            throw TSqliteError(path + " is an order book of a newer version (" + std::to_string(version) +
                               ") than this program knows (" + std::to_string(SchemaVersion) +
                               "); it is left as it is");
        if (version != SchemaVersion && version != HandOffsSince - 1)
            throw TSqliteError(path + " is a damaged order book (version " + std::to_string(version) +
                               "); it is left as it is");
        if (tables != (version < HandOffsSince ? VersionOneTables : BookTables))
            throw TSqliteError(path + " is a damaged order book (its tables are not the book's); it is left "
                                      "as it is");
        if (use == TBookUse::Change)
            CheckPages(path);
    }
    // Readers never wait for the writer, and a writer waits for another instead of failing.
    Database.Execute("PRAGMA journal_mode = WAL");
    Database.Execute("PRAGMA synchronous = FULL");
    if (holdsNothing)
        CreateSchema();
    else if (version < HandOffsSince && use == TBookUse::Change)
        UpgradeSchema();
    else if (version < HandOffsSince)
        // Read as it is: the hand-offs it cannot hold are an empty table of this connection's.
        Database.Execute(std::string("CREATE TEMP TABLE hand_offs") + std::strchr(HandOffsSchema, '('));
}

void TOrderBook::CheckPages(const std::string& path)
{
    std::string verdict;
    try {
        TSqliteStatement check(Database, "PRAGMA quick_check(1)");
        verdict = check.Step() ? check.Text(0) : "";
    } catch (const TSqliteError& error) {
        verdict = error.what();
    }
    if (verdict == "ok")
        return;
    std::replace_if(
        verdict.begin(), verdict.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    throw TSqliteError(path + " is a damaged order book (" + verdict + "); it is left as it is");
}

void TOrderBook::CreateSchema()
{
    TSqliteTransaction transaction(Database);
    // Another command may have made the book while this one waited for it.
    if (Database.QueryNumber("PRAGMA application_id") == BookApplicationId)
        return;
    Database.Execute(Schema);
    Database.Execute(HandOffsSchema);
    Database.Execute("PRAGMA application_id = " + std::to_string(BookApplicationId));
    Database.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.Commit();
}

void TOrderBook::UpgradeSchema()
{
    TSqliteTransaction transaction(Database);
    // Another command may have upgraded the book while this one waited for it.
    if (Database.QueryNumber("PRAGMA user_version") >= HandOffsSince)
        return;
    Database.Execute(HandOffsSchema);
    Database.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.Commit();
}

std::vector<TAddedLetter> TOrderBook::AddLetters(const std::vector<TLetter>& letters,
                                                 const std::string& added)
{
    TSqliteTransaction transaction(Database);
    TSqliteStatement sameCode(Database, "SELECT id FROM orders WHERE code = ?1");
    TSqliteStatement sameReference(Database, "SELECT 1 FROM orders WHERE reference = ?1 AND reference <> ''");
    TSqliteStatement insertOrder(Database, "INSERT INTO orders (source, code, reference, check_text, added) "
                                           "VALUES (?1, ?2, ?3, ?4, ?5)");
    TSqliteStatement insertValue(Database,
                                 "INSERT INTO order_values (order_id, key, value) VALUES (?1, ?2, ?3)");
    std::vector<TAddedLetter> outcomes;
    for (const TLetter& letter : letters) {
        TAddedLetter outcome;
        outcome.Order = ReadOrderCode(letter.Code);
        const bool known = sameCode.Bind(1, letter.Code).Step();
        if (known) {
            outcome.Outcome = TLetterOutcome::Known;
            outcome.Id = sameCode.Number(0);
        }
        sameCode.Reset();
        const std::string& reference = outcome.Order.Value("reference");
        if (!known) {
            const bool duplicate = sameReference.Bind(1, reference).Step();
            sameReference.Reset();
            outcome.Check = OrderCheck(outcome.Order, duplicate);
            insertOrder.Bind(1, letter.Source).Bind(2, letter.Code).Bind(3, reference).Bind(4, outcome.Check);
            insertOrder.Bind(5, added).Step();
            insertOrder.Reset();
            outcome.Id = Database.LastInsertId();
            for (std::size_t key = 0; key < OrderKeys.size(); ++key) {
                insertValue.Bind(1, outcome.Id)
                    .Bind(2, OrderKeys[key])
                    .Bind(3, outcome.Order.Values[key])
                    .Step();
                insertValue.Reset();
            }
        }
        outcomes.push_back(std::move(outcome));
    }
    transaction.Commit();
    return outcomes;
}

TBookedEntries TOrderBook::AddBookings(const std::vector<TBooking>& bookings, const std::string& taken)
{
    TSqliteTransaction transaction(Database);
    TSqliteStatement knownEntry(Database, "SELECT 1 FROM entries WHERE identity = ?1");
    TSqliteStatement insertEntry(Database, "INSERT OR IGNORE INTO entries (identity) VALUES (?1)");
    TSqliteStatement insertBooking(
        Database,
        "INSERT INTO bookings (taken, cents, currency, booking_date, debtor, remittance, takes_back, "
        "named, sole_reference, ambiguous) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // The book's amounts add up within a sum as long as every new one is checked so.
    long long allCents = Database.QueryNumber("SELECT coalesce(SUM(cents), 0) FROM bookings");
    std::set<std::string> newEntries;
    TBookedEntries booked;
    for (const TBooking& booking : bookings) {
        const std::string& identity = booking.Identity;
        if (!identity.empty() && !newEntries.contains(identity)) {
            const bool known = knownEntry.Bind(1, identity).Step();
            knownEntry.Reset();
            if (known) {
                ++booked.Known;
                continue;
            }
            newEntries.insert(identity);
        }
        if (__builtin_add_overflow(allCents, booking.Cents, &allCents))
            throw TSqliteError("the statements' amounts add up, with those in the book, past " +
                               CentsText(LLONG_MAX) + "; nothing was taken");
        const std::vector<std::string> references = ReferencesNamedBy(booking);
        insertBooking.Bind(1, taken).Bind(2, booking.Cents).Bind(3, booking.Currency);
        insertBooking.Bind(4, booking.BookingDate).Bind(5, booking.Debtor).Bind(6, booking.Remittance);
        insertBooking.Bind(7, booking.Reversal     ? TakesBackByReversal
                              : TakesBack(booking) ? TakesBackByDebit
                                                   : Pays);
        insertBooking.Bind(8, Joined(references));
        if (references.size() == 1)
            insertBooking.Bind(9, references.front());
        else
            insertBooking.BindNull(9);
        insertBooking.Bind(10, references.size() > 1 && booking.Currency == EuroCurrency ? 1LL : 0LL).Step();
        insertBooking.Reset();
        ++booked.Added;
    }
    for (const std::string& identity : newEntries) {
        insertEntry.Bind(1, identity).Step();
        insertEntry.Reset();
    }
    transaction.Commit();
    return booked;
}

TOrderRecord TOrderBook::StoredOrder(TSqliteStatement& values, long long id)
{
    values.Reset();
    values.Bind(1, id);
    TOrderRecord order;
    while (values.Step()) {
        const std::string key = values.Text(0);
        for (std::size_t i = 0; i < OrderKeys.size(); ++i)
            if (OrderKeys[i] == key)
                order.Values[i] = values.Text(1);
    }
    return order;
}

void TOrderBook::List(bool toShip, const std::function<void(const TBookRow&)>& row)
{
    // One read transaction, so that the orders and the credits are of one moment; within a
    // caller's, that one.
    const bool ownTransaction = !Database.InTransaction();
    if (ownTransaction)
        Database.Execute("BEGIN");
    try {
        TSqliteStatement orders(Database, OrdersQuery);
        TSqliteStatement values(Database, "SELECT key, value FROM order_values WHERE order_id = ?1");
        while (orders.Step()) {
            TBookRow order;
            order.Id = std::to_string(orders.Number(0));
            order.Source = orders.Text(1);
            order.Check = orders.Text(2);
            order.Shipped = orders.Text(3);
            order.Order = StoredOrder(values, orders.Number(0));
            TOrderPayment payment;
            payment.Booked = !orders.IsNull(4);
            payment.PaidCents = orders.Number(4);
            payment.BookingDate = orders.Text(5);
            const bool later = orders.Number(6) != 0;
            order.UnconfirmedMail = orders.Text(7);
            order.PaymentStatus = PaymentStatus(payment, OrderPriceEuroCents(order.Order),
                                                IsPaidInsideLetter(order.Order), later);
            order.PaidEuro = payment.Booked ? CentsText(payment.PaidCents) : "";
            order.BookingDate = payment.BookingDate;
            const bool ready = order.PaymentStatus == "paid" || order.PaymentStatus == "overpaid" ||
                               order.PaymentStatus == "enclosed";
            const bool waitsForVendor = !order.UnconfirmedMail.empty();
            if (!toShip || (ready && !later && order.Shipped.empty() && !waitsForVendor))
                row(order);
        }
        TSqliteStatement unclaimed(Database, UnclaimedQuery);
        while (!toShip && unclaimed.Step()) {
            TBookRow credit;
            credit.Source = "statement";
            credit.Order.Values[OrderKeyIndex("reference")] = unclaimed.Text(0);
            credit.PaymentStatus = unclaimed.Number(1) != 0 ? "ambiguous" : "unknown-payment";
            const long long cents = unclaimed.Number(4) != 0 ? -unclaimed.Number(3) : unclaimed.Number(3);
            credit.PaidEuro = unclaimed.Text(2) == EuroCurrency ? CentsText(cents) : "";
            credit.BookingDate = unclaimed.Text(5);
            credit.Debtor = unclaimed.Text(6);
            credit.Remittance = unclaimed.Text(7);
            row(credit);
        }
    } catch (...) {
        if (ownTransaction)
            Database.Execute("ROLLBACK");
        throw;
    }
    if (ownTransaction)
        Database.Execute("COMMIT");
}

std::vector<TStoredOrder> TOrderBook::FindOrders(const std::string& name)
{
    const bool number = !name.empty() && name.size() < 19 &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    TSqliteStatement query(Database,
                           std::string(StoredOrderQuery) +
                               (number ? "WHERE id = ?1" : "WHERE reference = ?1 AND reference <> ''") +
                               " ORDER BY id");
    if (number)
        query.Bind(1, std::stoll(name));
    else
        query.Bind(1, CanonicalReference(name));
    std::vector<TStoredOrder> orders;
    while (query.Step())
        orders.push_back(StoredOrderOf(query));
    return orders;
}

std::vector<long long> TOrderBook::ReadyToShip()
{
    std::vector<long long> ids;
    List(true, [&](const TBookRow& row) { ids.push_back(std::stoll(row.Id)); });
    return ids;
}

TStoredOrder TOrderBook::Order(long long id)
{
    TSqliteStatement query(Database, std::string(StoredOrderQuery) + "WHERE id = ?1");
    query.Bind(1, id);
    return query.Step() ? StoredOrderOf(query) : TStoredOrder();
}

bool TOrderBook::BeginHandOff(long long id, const std::string& message, const std::string& date,
                              bool onlyIfReady)
{
    TSqliteTransaction transaction(Database);
    if (onlyIfReady) {
        const std::vector<long long> ready = ReadyToShip();
        if (std::find(ready.begin(), ready.end(), id) == ready.end())
            return false;
    }
    TSqliteStatement note(Database,
                          "INSERT OR REPLACE INTO hand_offs (order_id, message, begun) VALUES (?1, ?2, ?3)");
    note.Bind(1, id).Bind(2, message).Bind(3, date).Step();
    transaction.Commit();
    return true;
}

void TOrderBook::WithdrawHandOff(long long id)
{
    TSqliteTransaction transaction(Database);
    TSqliteStatement forget(Database, "DELETE FROM hand_offs WHERE order_id = ?1");
    forget.Bind(1, id).Step();
    transaction.Commit();
}

void TOrderBook::MarkShipped(long long id, const std::string& date)
{
    TSqliteTransaction transaction(Database);
    TSqliteStatement update(Database, "UPDATE orders SET shipped = ?1 WHERE id = ?2");
    update.Bind(1, date).Bind(2, id).Step();
    TSqliteStatement confirm(Database, "DELETE FROM hand_offs WHERE order_id = ?1");
    confirm.Bind(1, id).Step();
    transaction.Commit();
}
