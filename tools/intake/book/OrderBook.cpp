#include "OrderBook.h"

#include "Cents.h"
#include "OrderCheck.h"
#include "PaymentMatching.h"
#include "RemittanceReferences.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

// "BMOB" in the file's header marks a Belmoth order book.
constexpr long long BookApplicationId = 0x424D4F42;
constexpr long long SchemaVersion = 1;
// A second command waits this long for the first to finish its transaction; ship holds the
// book only for one order at a time.
constexpr int BusyTimeoutMilliseconds = 5 * 60 * 1000;

// The tables Schema makes, which a book holds and no others; SQLite's own are not counted.
const std::set<std::string> BookTables = {"bookings", "entries", "order_values", "orders"};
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

// A booking's takes_back: it pays (0), takes back as a debit (1), is a reversal booked as a
// debit (2), which is listed when it names no order, or a reversal booked as a credit (3),
// which gives back what a debit took. Books kept before the last kind was told apart hold
// 2 for a reversal of either direction, and it takes back as it did then.
constexpr long long Pays = 0;
constexpr long long TakesBackByDebit = 1;
constexpr long long TakesBackByReversal = 2;
constexpr long long GivesBackByReversal = 3;

long long TakesBackColumn(const TBooking& booking)
{
    if (booking.Reversal)
        return booking.Credit ? GivesBackByReversal : TakesBackByReversal;
    return booking.Credit ? Pays : TakesBackByDebit;
}

// The bookings as they were taken, for the payment rule to add up.
const char* const BookingsQuery =
    "SELECT cents, currency, booking_date, debtor, remittance, takes_back, named FROM bookings ORDER BY id";

TBooking KeptBooking(const TSqliteStatement& row)
{
    TBooking booking;
    booking.Cents = row.Number(0);
    booking.EntryCents = booking.Cents;
    booking.Currency = row.Text(1);
    booking.BookingDate = row.Text(2);
    booking.Debtor = row.Text(3);
    booking.Remittance = row.Text(4);
    const long long takesBack = row.Number(5);
    booking.Credit = takesBack == Pays || takesBack == GivesBackByReversal;
    booking.Reversal = takesBack == TakesBackByReversal || takesBack == GivesBackByReversal;
    return booking;
}

// The key under which a book kept before knew an entry with an entry reference and no
// account-servicer reference (such an entry is now known by all it holds): a statement taken
// into that book then and again now still adds nothing.
std::string EarlierEntryIdentity(const TBooking& booking)
{
    return "NtryRef " + booking.EntryReference + " " + std::to_string(booking.EntryCents) + " " +
           booking.Currency + (booking.Credit ? " CRDT " : " DBIT ") + booking.BookingDate;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ";") + part;
    return joined;
}

std::vector<std::string> Split(const std::string& joined)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < joined.size();) {
        const std::size_t end = std::min(joined.find(';', start), joined.size());
        parts.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

const char* const StoredOrderQuery =
    "SELECT id, code, reference, check_text, coalesce(shipped, '') FROM orders ";

TStoredOrder StoredOrderOf(const TSqliteStatement& row)
{
    return {row.Number(0), row.Text(1), row.Text(2), TOrderCheck::FromText(row.Text(3)), row.Text(4)};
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
        if (version != SchemaVersion)
            throw TSqliteError(path + " is a damaged order book (version " + std::to_string(version) +
                               "); it is left as it is");
        if (tables != BookTables)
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
    Database.Execute("PRAGMA application_id = " + std::to_string(BookApplicationId));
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
            insertOrder.Bind(1, letter.Source).Bind(2, letter.Code).Bind(3, reference);
            insertOrder.Bind(4, outcome.Check.Text());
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
            bool known = knownEntry.Bind(1, identity).Step();
            knownEntry.Reset();
            if (!known && booking.AccountServicerReference.empty() && !booking.EntryReference.empty()) {
                known = knownEntry.Bind(1, EarlierEntryIdentity(booking)).Step();
                knownEntry.Reset();
            }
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
        insertBooking.Bind(7, TakesBackColumn(booking));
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

bool IsReadyToShip(TPaymentStatus status, const TOrderCheck& check, bool shipped)
{
    const bool paid = status == TPaymentStatus::Paid || status == TPaymentStatus::Overpaid ||
                      status == TPaymentStatus::Enclosed;
    return paid && check.Ok() && !shipped;
}

void TOrderBook::List(bool toShip, const std::function<void(const TBookRow&)>& row)
{
    // One read transaction, so that the orders and the credits are of one moment.
    Database.Execute("BEGIN");
    try {
        TPaymentMatcher matcher;
        TSqliteStatement bookings(Database, BookingsQuery);
        while (bookings.Step())
            matcher.AddKept(KeptBooking(bookings), Split(bookings.Text(6)));
        TSqliteStatement orders(Database, "SELECT id, source, check_text, coalesce(shipped, ''), reference "
                                          "FROM orders ORDER BY id");
        TSqliteStatement values(Database, "SELECT key, value FROM order_values WHERE order_id = ?1");
        while (orders.Step()) {
            TBookRow order;
            order.Id = std::to_string(orders.Number(0));
            order.Source = orders.Text(1);
            order.Check = TOrderCheck::FromText(orders.Text(2));
            order.Shipped = orders.Text(3);
            order.Order = StoredOrder(values, orders.Number(0));
            const TOrderPayment payment = matcher.PaymentForNextOrder(orders.Text(4));
            order.PaymentStatus = PaymentStatus(payment, OrderPriceEuroCents(order.Order),
                                                IsPaidInsideLetter(order.Order), payment.Later);
            order.PaidEuro = payment.Booked ? CentsText(payment.PaidCents) : "";
            order.BookingDate = payment.BookingDate;
            if (!toShip || IsReadyToShip(order.PaymentStatus, *order.Check, !order.Shipped.empty()))
                row(order);
        }
        for (const TUnclaimedBooking& unclaimed :
             toShip ? std::vector<TUnclaimedBooking>() : matcher.Unclaimed())
            row(UnclaimedRow(unclaimed));
    } catch (...) {
        Database.Execute("ROLLBACK");
        throw;
    }
    Database.Execute("COMMIT");
}

TBookRow UnclaimedRow(const TUnclaimedBooking& unclaimed)
{
    const TBooking& booking = unclaimed.Booking;
    TBookRow credit;
    credit.Source = "statement";
    credit.Order.Values[OrderKeyIndex("reference")] = Joined(unclaimed.References);
    credit.PaymentStatus = unclaimed.Ambiguous ? TPaymentStatus::Ambiguous : TPaymentStatus::UnknownPayment;
    credit.PaidEuro = booking.Currency == EuroCurrency ? CentsText(SignedCents(booking)) : "";
    credit.BookingDate = booking.BookingDate;
    credit.Debtor = booking.Debtor;
    credit.Remittance = booking.Remittance;
    return credit;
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

void TOrderBook::MarkShipped(long long id, const std::string& date)
{
    TSqliteTransaction transaction(Database);
    TSqliteStatement update(Database, "UPDATE orders SET shipped = ?1 WHERE id = ?2");
    update.Bind(1, date).Bind(2, id).Step();
    transaction.Commit();
}
