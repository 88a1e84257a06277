#include "OrderBook.h"

#include "ActHistory.h"
#include "BookSchema.h"
#include "AsciiCharacters.h"
#include "CancelledPayment.h"
#include "Cents.h"
#include "JoinedText.h"
#include "OrderCancellation.h"
#include "OrderCheck.h"
#include "OrderCorrections.h"
#include "OrderInvoices.h"
#include "PathText.h"
#include "PaymentActs.h"
#include "PaymentMatching.h"
#include "CreditorReference.h"
#include "ErasedCodes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace {

// What the row shows as paid, below nothing when more was taken back than came in.
long long PaidCentsOf(const TBookRow& row)
{
    const bool below = row.PaidEuro.starts_with('-');
    const long long cents = ParseCents(std::string_view(row.PaidEuro).substr(below ? 1 : 0)).value_or(0);
    return below ? -cents : cents;
}

// "BMOB" in the file's header marks a Belmoth order book.
constexpr long long BookApplicationId = 0x424D4F42;
// A second command waits this long for the first to finish its transaction; ship holds the
// book only for one order at a time.
constexpr int BusyTimeoutMilliseconds = 5 * 60 * 1000;

// The first way the book's schema differs from the one made; empty when it does not.
std::string SchemaDifference(const TSchema& book, const TSchema& made)
{
    for (const auto& [name, object] : book) {
        const auto own = made.find(name);
        if (own == made.end())
            return "it holds the " + object.first + " " + ReadablePath(name) +
                   ", which the book does not make";
        if (own->second != object)
            return "its " + object.first + " " + ReadablePath(name) + " is not as the book makes it";
    }
    for (const auto& [name, object] : made)
        if (!book.contains(name))
            return "its " + object.first + " " + name + " is missing";
    return "";
}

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
    "SELECT cents, currency, booking_date, debtor, remittance, takes_back, named, "
    "id FROM bookings ORDER BY id";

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

// The payments that let an order ship.
bool PaysForShipping(TPaymentStatus status)
{
    return status == TPaymentStatus::Paid || status == TPaymentStatus::Overpaid;
}

const std::vector<TAct> NoActs;

const std::vector<TAct>& ActsOf(const std::map<long long, std::vector<TAct>>& acts, long long id)
{
    const auto own = acts.find(id);
    return own == acts.end() ? NoActs : own->second;
}

const char* const OrderValuesQuery = "SELECT key, value FROM order_values WHERE order_id = ?1";

const char* const ShippedOrHandedOverQuery = "SELECT 1 FROM orders WHERE id = ?1 AND (shipped IS NOT NULL OR "
                                             "EXISTS (SELECT 1 FROM hand_offs WHERE order_id = ?1))";

// By ShippedOrHandedOverQuery.
bool IsShippedOrHandedOver(TSqliteStatement& query, long long id)
{
    const bool taken = query.Bind(1, id).Step();
    query.Reset();
    return taken;
}

const char* const StoredOrderQuery =
    "SELECT id, code, reference, check_text, coalesce(shipped, ''), h.message, h.begun, "
    "coalesce((SELECT number FROM invoices WHERE order_id = orders.id AND kind = 'invoice'), '') FROM orders "
    "LEFT JOIN hand_offs h ON h.order_id = orders.id ";

} // namespace

TOrderBook::TOrderBook(const std::string& path, TBookUse use)
    : Path(path), Use(use), Lock(path, use == TBookUse::Read), Database(path, use == TBookUse::Read)
{
    try {
        Open();
    } catch (const TSqliteError& error) {
        // The tool's own refusals name their reason already; SQLite's name the cause behind it.
        if (error.Code == 0)
            throw;
        // The book's file is open already, so a missing file is the one SQLite shares among
        // readers, which it cannot make beside a log that a killed run left in a read-only folder.
        const std::string cause = error.SystemError == ENOENT
                                      ? "its folder is read-only and SQLite finds the log of a stopped run "
                                        "there without " +
                                            path + "-shm, which it needs and cannot make"
                                      : SqliteFailureCause(error);
        throw TSqliteError(
            path +
                (cause.empty()
                     ? " is not an order book (" + std::string(error.what()) + ")"
                     : " cannot be " + std::string(use == TBookUse::Read ? "read" : "used") + ": " + cause) +
                "; it is left as it is",
            error.Code, error.SystemError);
    }
}

TOrderBook::~TOrderBook()
{
    // The last connection to close copies the log into the book's file, which is a change.
    if (Use == TBookUse::Change)
        try {
            Closing.emplace(Lock);
        } catch (const TSqliteError&) {
            // Closing without it is what a killed command leaves, which SQLite recovers from.
        }
}

void TOrderBook::Open()
{
    Database.Execute("PRAGMA busy_timeout = " + std::to_string(BusyTimeoutMilliseconds));
    // A book another command is making or changing at this moment is seen before or after.
    const TBookLock::THeld opening(Lock);
    // Read in one transaction, so that the mark, the version and the schema are of one moment;
    // a failure leaves it to the connection's close.
    Database.Execute("BEGIN");
    const long long applicationId = Database.QueryNumber("PRAGMA application_id");
    const long long objects = Database.QueryNumber("SELECT count(*) FROM sqlite_schema");
    const long long version = Database.QueryNumber("PRAGMA user_version");
    const TSchema schema = SchemaOf(Database);
    Database.Execute("COMMIT");
    const bool holdsNothing = applicationId == 0 && objects == 0 && version == 0;
    if (holdsNothing && Use == TBookUse::Read)
        throw TSqliteError(Path + " holds no order book yet; add or pay makes one");
    if (applicationId != BookApplicationId && !holdsNothing)
        throw TSqliteError(Path + " is another program's database, not an order book; it is left as it is");
    if (applicationId == BookApplicationId) {
        if (version > CurrentSchemaVersion())
            throw TSqliteError(Path + " is an order book of a newer version (" + std::to_string(version) +
                               ") than this program knows (" + std::to_string(CurrentSchemaVersion()) +
                               "); it is left as it is");
        if (!IsSchemaVersion(version))
            throw TSqliteError(Path + " is a damaged order book (version " + std::to_string(version) +
                               "); it is left as it is");
        if (const std::string difference = SchemaDifference(schema, BookSchema(version)); !difference.empty())
            throw TSqliteError(Path + " is a damaged order book (" + difference + "); it is left as it is");
        if (Use == TBookUse::Change)
            CheckPages();
    }
    if (Use == TBookUse::Read) {
        // Read as it is: what an older book cannot hold is in empty tables of this connection's.
        if (!holdsNothing && version < CurrentSchemaVersion())
            MakeLaterTablesTemporary(Database, version);
        return;
    }
    // Readers never wait for the writer, and a writer waits for another instead of failing.
    Database.Execute("PRAGMA journal_mode = WAL");
    Database.Execute("PRAGMA synchronous = FULL");
    if (holdsNothing)
        CreateSchema();
    else if (version < CurrentSchemaVersion())
        UpgradeSchema();
}

void TOrderBook::HoldForShipRun(const std::function<void()>& waiting)
{
    if (Lock.Take(TBookLock::TRange::ShipRun, std::chrono::milliseconds::zero()))
        return;
    waiting();
    Lock.Take(TBookLock::TRange::ShipRun, std::chrono::milliseconds::max());
}

void TOrderBook::CheckPages()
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
    throw TSqliteError(Path + " is a damaged order book (" + verdict + "); it is left as it is");
}

void TOrderBook::CreateSchema()
{
    TSqliteTransaction transaction(Database);
    // Another command may have made the book while this one waited for it.
    if (Database.QueryNumber("PRAGMA application_id") == BookApplicationId)
        return;
    RunSchemaSteps(Database, 0);
    Database.Execute("PRAGMA application_id = " + std::to_string(BookApplicationId));
    Database.Execute("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion()));
    transaction.Commit();
}

void TOrderBook::UpgradeSchema()
{
    TSqliteTransaction transaction(Database);
    // Another command may have upgraded the book while this one waited for it.
    const long long version = Database.QueryNumber("PRAGMA user_version");
    if (version >= CurrentSchemaVersion())
        return;
    RunSchemaSteps(Database, version);
    Database.Execute("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion()));
    transaction.Commit();
}

std::vector<TAddedLetter> TOrderBook::AddLetters(const std::vector<TLetter>& letters,
                                                 const std::string& added)
{
    const TBookLock::THeld writing(Lock);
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
        bool known = sameCode.Bind(1, letter.Code).Step();
        if (known)
            outcome.Id = sameCode.Number(0);
        sameCode.Reset();
        // An erased customer's letter is known by its digest alone.
        if (!known)
            outcome.Id = OrderOfErasedCode(Database, letter.Code);
        known = known || outcome.Id != 0;
        if (known)
            outcome.Outcome = TLetterOutcome::Known;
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

TBookedEntries TOrderBook::AddBookings(
    const std::vector<TBooking>& bookings, const std::string& taken,
    const std::function<void(TSqliteDatabase&, const TTakenBackAfterShipping&)>& takenBack)
{
    const TBookLock::THeld writing(Lock);
    TSqliteTransaction transaction(Database);
    TSqliteStatement knownEntry(Database, "SELECT 1 FROM entries WHERE identity = ?1");
    TSqliteStatement insertEntry(Database, "INSERT OR IGNORE INTO entries (identity) VALUES (?1)");
    TSqliteStatement insertBooking(
        Database,
        "INSERT INTO bookings (taken, cents, currency, booking_date, debtor, remittance, takes_back, "
        "named, sole_reference, ambiguous) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    const bool takingBack = std::any_of(bookings.begin(), bookings.end(), TakesBack);
    const std::map<long long, TTakenBackAfterShipping> takenBefore =
        takingBack ? TakenBackFromShipped() : std::map<long long, TTakenBackAfterShipping>();
    // The book's amounts add up within a sum as long as every new one is checked so.
    long long allCents = Database.QueryNumber("SELECT coalesce(SUM(cents), 0) FROM bookings");
    std::set<std::string> newEntries;
    TBookedEntries booked;
    for (const TBooking& booking : bookings) {
        const std::string& identity = booking.Identity;
        if (!identity.empty() && !newEntries.contains(identity)) {
            bool known = knownEntry.Bind(1, identity).Step();
            knownEntry.Reset();
            if (!known) {
                known = knownEntry.Bind(1, ErasedEntryIdentity(identity)).Step();
                knownEntry.Reset();
            }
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
        insertBooking.Bind(8, Joined(references, ";"));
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
    if (takingBack)
        for (auto [id, sinceShipped] : TakenBackFromShipped()) {
            const auto before = takenBefore.find(id);
            sinceShipped.Cents -= before == takenBefore.end() ? 0 : before->second.Cents;
            if (sinceShipped.Cents > 0)
                booked.TakenBackAfterShipping.push_back(sinceShipped);
        }
    if (takenBack)
        for (const TTakenBackAfterShipping& order : booked.TakenBackAfterShipping)
            takenBack(Database, order);
    transaction.Commit();
    return booked;
}

std::map<long long, TTakenBackAfterShipping> TOrderBook::TakenBackFromShipped()
{
    std::map<long long, TTakenBackAfterShipping> takenBack;
    List(false, [&](const TBookRow& row) {
        if (!row.Shipped.empty() && row.TakenBackCents > 0)
            takenBack[std::stoll(row.Id)] = {std::stoll(row.Id), row.Order.Value("reference"),
                                             row.TakenBackCents, PaidCentsOf(row)};
    });
    return takenBack;
}

TOrderRecord TOrderBook::StoredOrder(long long id, const std::string& code, const std::string& reference,
                                     TSqliteStatement& values, const std::vector<TAct>& acts)
{
    TOrderRecord order = ReadOrderCode(code);
    bool agrees = order.Value("reference") == reference;
    values.Bind(1, id);
    while (agrees && values.Step()) {
        // Keys of later formats, which this program does not read, are passed over.
        if (const std::size_t key = OrderKeyIndex(values.Text(0));
            key < OrderKeys.size() && order.Values[key] != values.Text(1))
            agrees = false;
    }
    values.Reset();
    if (!agrees)
        throw TSqliteError(
            Path + " is a damaged order book (order " + std::to_string(id) +
            " holds values its order code does not; it was changed by hand); it is left as it is");
    ApplyCorrections(order, acts);
    return order;
}

TStoredOrder TOrderBook::StoredOrderOf(const TSqliteStatement& row)
{
    // ship reads the order from its code, as list does; a hand-changed order is sent nowhere.
    const std::vector<TAct> acts = ActsOfOrder(Database, row.Number(0));
    TSqliteStatement values(Database, OrderValuesQuery);
    return {row.Number(0),         row.Text(1),
            row.Text(2),           TOrderCheck::FromText(row.Text(3)),
            row.Text(4),           row.Text(5),
            row.Text(6),           StoredOrder(row.Number(0), row.Text(1), row.Text(2), values, acts),
            Cancellation(acts),    row.Text(7),
            InvoiceDetailsOf(acts)};
}

TLikelyDuplicates TOrderBook::LikelyDuplicates(const std::map<long long, std::vector<TAct>>& acts)
{
    // From the values kept beside the codes, which the listing then checks against each code.
    TLikelyDuplicates duplicates;
    // Only the values compared, which are fewer than half of an order's.
    std::string keys;
    for (std::size_t i = 1; i <= LikelyDuplicateKeys.size(); ++i)
        keys += (i == 1 ? "?" : ", ?") + std::to_string(i);
    TSqliteStatement values(Database, "SELECT order_id, key, value FROM order_values WHERE key IN (" + keys +
                                          ") ORDER BY order_id");
    for (std::size_t i = 0; i < LikelyDuplicateKeys.size(); ++i)
        values.Bind(static_cast<int>(i) + 1, LikelyDuplicateKeys[i]);
    long long id = 0;
    TOrderRecord order;
    const auto add = [&] {
        const std::vector<TAct>& own = ActsOf(acts, id);
        if (id != 0 && !Cancellation(own)) {
            ApplyCorrections(order, own);
            duplicates.Add(id, order);
        }
    };
    while (values.Step()) {
        if (values.Number(0) != id) {
            add();
            id = values.Number(0);
            order = TOrderRecord();
        }
        if (const std::size_t key = OrderKeyIndex(values.Text(1)); key < OrderKeys.size())
            order.Values[key] = values.Text(2);
    }
    add();
    return duplicates;
}

bool IsReadyToShip(TPaymentStatus status, const TOrderCheck& check, bool shipped, bool handOffUnconfirmed,
                   bool twinTaken)
{
    return PaysForShipping(status) && check.Ok() && !shipped && !handOffUnconfirmed && !twinTaken;
}

void TOrderBook::List(bool toShip, const std::function<void(const TBookRow&)>& row)
{
    // The orders and the credits of one moment.
    ReadAtOneMoment([&] {
        std::map<long long, std::vector<TAct>> acts;
        for (TAct& act : AllActs(Database))
            if (act.OrderId != 0)
                acts[act.OrderId].push_back(std::move(act));
        const TLikelyDuplicates duplicates = LikelyDuplicates(acts);
        // The orders with twins that pay for shipping, for their later twins.
        std::set<long long> paidTwins;
        TPaymentMatcher matcher;
        TSqliteStatement bookings(Database, BookingsQuery);
        while (bookings.Step())
            matcher.AddKept(KeptBooking(bookings), Split(bookings.Text(6)), bookings.Number(7));
        const TPaymentActs paymentActs(Database);
        paymentActs.AssignCredits(matcher);
        TSqliteStatement orders(Database,
                                "SELECT o.id, o.source, o.check_text, coalesce(o.shipped, ''), o.reference, "
                                "coalesce(h.message, ''), coalesce(s.written, ''), coalesce(s.delivery, ''), "
                                "o.code FROM orders o LEFT JOIN hand_offs h ON h.order_id = o.id "
                                "LEFT JOIN shipments s ON s.order_id = o.id ORDER BY o.id");
        const std::map<long long, TOrderInvoiceNumbers> invoices = InvoiceNumbersByOrder(Database);
        TSqliteStatement values(Database, OrderValuesQuery);
        TSqliteStatement twinTakenQuery(Database, ShippedOrHandedOverQuery);
        while (orders.Step()) {
            const long long id = orders.Number(0);
            const std::vector<TAct>& own = ActsOf(acts, id);
            TBookRow order;
            order.Id = std::to_string(id);
            order.Source = orders.Text(1);
            order.Check = TOrderCheck::FromText(orders.Text(2));
            order.Shipped = orders.Text(3);
            order.Order = StoredOrder(id, orders.Text(8), orders.Text(4), values, own);
            order.UnconfirmedMail = orders.Text(5);
            order.Written = orders.Text(6);
            order.ShippedBy = order.Shipped.empty() ? "" : orders.Text(7);
            order.InvoiceDetails = InvoiceDetailsOf(own);
            if (const auto issued = invoices.find(id); issued != invoices.end()) {
                order.Invoice = issued->second.Invoice;
                order.CreditNotes = issued->second.CreditNotes;
            }
            const TOrderPayment payment = matcher.PaymentForNextOrder(orders.Text(4), id);
            const TVendorSettlement settlement = paymentActs.SettlementOf(id);
            const std::optional<long long> price = OrderPriceEuroCents(order.Order);
            const bool enclosed = IsPaidInsideLetter(order.Order);
            order.PaymentStatus = Cancellation(own)
                                      ? CancelledPaymentStatus(payment)
                                      : PaymentStatus(payment, price, enclosed, payment.Later, settlement);
            const std::optional<long long> received = ReceivedCents(payment, price, enclosed, settlement);
            order.PaidEuro = received ? CentsText(*received) : "";
            order.CountedCents = CountedCents(payment, price, enclosed, settlement);
            order.TakenBackCents = payment.TakenBackCents;
            order.BookingDate = payment.BookingDate;
            order.Acts = ActHistory(own);
            order.LikelyDuplicateOf = duplicates.TwinsOf(id);
            bool twinTaken = false;
            for (const long long twin : order.LikelyDuplicateOf)
                twinTaken =
                    twinTaken || paidTwins.contains(twin) || IsShippedOrHandedOver(twinTakenQuery, twin);
            const bool shipped = !order.Shipped.empty();
            const bool handedOver = !order.UnconfirmedMail.empty();
            if (!order.LikelyDuplicateOf.empty() && PaysForShipping(order.PaymentStatus))
                paidTwins.insert(id);
            order.ReadyToShip =
                IsReadyToShip(order.PaymentStatus, *order.Check, shipped, handedOver, twinTaken);
            if (!toShip || order.ReadyToShip)
                row(order);
        }
        for (const TUnclaimedBooking& unclaimed :
             toShip ? std::vector<TUnclaimedBooking>() : matcher.Unclaimed())
            row(UnclaimedRow(unclaimed));
    });
}

void TOrderBook::ReadAtOneMoment(const std::function<void()>& read)
{
    const bool ownTransaction = !Database.InTransaction();
    if (ownTransaction)
        Database.Execute("BEGIN");
    try {
        read();
    } catch (...) {
        if (ownTransaction)
            Database.Execute("ROLLBACK");
        throw;
    }
    if (ownTransaction)
        Database.Execute("COMMIT");
}

TBookRow UnclaimedRow(const TUnclaimedBooking& unclaimed)
{
    const TBooking& booking = unclaimed.Booking;
    TBookRow credit;
    if (unclaimed.BookingId != 0)
        credit.Id = std::to_string(unclaimed.BookingId);
    credit.BookingId = unclaimed.BookingId;
    credit.Assignable = booking.Credit && !booking.Reversal && booking.Currency == EuroCurrency;
    credit.Source = "statement";
    credit.Order.Values[OrderKeyIndex("reference")] = Joined(unclaimed.References, ";");
    credit.PaymentStatus = unclaimed.Ambiguous ? TPaymentStatus::Ambiguous : TPaymentStatus::UnknownPayment;
    credit.PaidEuro = booking.Currency == EuroCurrency ? CentsText(SignedCents(booking)) : "";
    credit.BookingDate = booking.BookingDate;
    credit.Debtor = booking.Debtor;
    credit.Remittance = booking.Remittance;
    return credit;
}

std::vector<TStoredOrder> TOrderBook::FindOrders(const std::string& name)
{
    const bool number =
        !name.empty() && name.size() < 19 && std::all_of(name.begin(), name.end(), IsAsciiDigit);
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

TStoredOrder TOrderBook::Order(long long id)
{
    TSqliteStatement query(Database, std::string(StoredOrderQuery) + "WHERE id = ?1");
    query.Bind(1, id);
    return query.Step() ? StoredOrderOf(query) : TStoredOrder();
}

long long TOrderBook::OtherConnectionsVersion()
{
    return Database.QueryNumber("PRAGMA data_version");
}

bool TOrderBook::BeginHandOff(long long id, const std::string& message, const std::string& date,
                              const std::function<bool()>& stillReady)
{
    TSqliteTransaction transaction(Database);
    if (Cancellation(ActsOfOrder(Database, id)))
        return false;
    if (stillReady && !stillReady())
        return false;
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
    const TBookLock::THeld writing(Lock);
    TSqliteTransaction transaction(Database);
    TSqliteStatement update(Database, "UPDATE orders SET shipped = ?1 WHERE id = ?2");
    update.Bind(1, date).Bind(2, id).Step();
    TSqliteStatement confirm(Database, "DELETE FROM hand_offs WHERE order_id = ?1");
    confirm.Bind(1, id).Step();
    transaction.Commit();
}

void TOrderBook::Change(const std::function<void(TSqliteDatabase&)>& change)
{
    const TBookLock::THeld writing(Lock);
    TSqliteTransaction transaction(Database);
    change(Database);
    transaction.Commit();
}

std::string TOrderBook::ChangeLeavingNoTrace(const std::function<void(TSqliteDatabase&)>& change)
{
    const TBookLock::THeld writing(Lock);
    Database.Execute("PRAGMA secure_delete = ON");
    {
        TSqliteTransaction transaction(Database);
        change(Database);
        transaction.Commit();
    }
    // Pages freed and the log's earlier frames may still hold what was deleted.
    try {
        Database.Execute("VACUUM");
        TSqliteStatement checkpoint(Database, "PRAGMA wal_checkpoint(TRUNCATE)");
        if (checkpoint.Step() && checkpoint.Number(0) == 0)
            return "";
    } catch (const TSqliteError& failure) {
        return Path + " cannot be rewritten (" + failure.what() + ")";
    }
    return "another command is reading the book, so its log " + Path + "-wal may still hold what was deleted";
}
