#include "CustomerErasure.h"

#include "CustomerOrders.h"
#include "ErasedCodes.h"
#include "CalendarDay.h"
#include "OrderActs.h"
#include "OrderCheck.h"
#include "OrderCodeReading.h"
#include "PaymentMatching.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view RetainedUntilField = "retained-until";

// What no invoice shows: gone at once.
constexpr std::array<std::string_view, 5> PersonalKeys = {"email", "phone", "fax", "comments", "info"};
// What an invoice shows of the customer (§ 14 Abs. 4 UStG, § 11 UStG in Austria): kept for the
// retention period.
constexpr std::array<std::string_view, 6> InvoiceKeys = {"first-name", "last-name", "address",
                                                         "zip",        "city",      "state"};

bool IsOneOf(std::string_view key, const auto& keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The order's last date that bookkeeping counts: its letter taken in, its shipping, its
// bookings.
std::string LastDate(TSqliteDatabase& database, long long id)
{
    TSqliteStatement order(database, "SELECT added, coalesce(shipped, '') FROM orders WHERE id = ?1");
    order.Bind(1, id).Step();
    std::string last = order.Text(0);
    std::vector<std::string> dates = {order.Text(1)};
    TSqliteStatement booking(database, "SELECT booking_date FROM bookings WHERE id = ?1");
    for (const long long each : BookingsOfOrder(database, id)) {
        booking.Bind(1, each).Step();
        dates.push_back(booking.Text(0));
        booking.Reset();
    }
    for (const std::string& date : dates)
        if (DayNumber(date) && date > last)
            last = date;
    return last;
}

void EraseValues(TSqliteDatabase& database, long long id, const std::string& code)
{
    const TOrderRecord order = ReadOrderCode(code);
    TSqliteStatement update(database, "UPDATE order_values SET value = ?3 WHERE order_id = ?1 AND key = ?2");
    for (std::size_t key = 0; key < OrderKeys.size(); ++key) {
        update.Bind(1, id).Bind(2, OrderKeys[key]).Bind(3, order.Values[key]).Step();
        update.Reset();
    }
    // Keys of later formats, which the code no longer holds.
    std::vector<std::string> unknown;
    TSqliteStatement keys(database, "SELECT key FROM order_values WHERE order_id = ?1");
    keys.Bind(1, id);
    while (keys.Step())
        if (OrderKeyIndex(keys.Text(0)) == OrderKeys.size())
            unknown.push_back(keys.Text(0));
    TSqliteStatement remove(database, "DELETE FROM order_values WHERE order_id = ?1 AND key = ?2");
    for (const std::string& key : unknown) {
        remove.Bind(1, id).Bind(2, key).Step();
        remove.Reset();
    }
}

// The acts whose values are the customer's: corrections of erased keys, and the reasons a ship
// run gave, which name the address it could not take.
void EraseActs(TSqliteDatabase& database, long long id, TErasureExtent extent)
{
    TSqliteStatement corrections(database, "SELECT id, field FROM acts WHERE order_id = ?1 AND kind = ?2");
    corrections.Bind(1, id).Bind(2, ActKindName(TActKind::Corrected));
    std::vector<long long> erased;
    while (corrections.Step())
        if (IsErasedKey(corrections.Text(1), extent))
            erased.push_back(corrections.Number(0));
    TSqliteStatement erase(database, "UPDATE acts SET value = NULL, reason = '' WHERE id = ?1");
    for (const long long act : erased) {
        erase.Bind(1, act).Step();
        erase.Reset();
    }
    TSqliteStatement failures(database, "UPDATE acts SET value = NULL WHERE order_id = ?1 AND kind = ?2");
    failures.Bind(1, id).Bind(2, ActKindName(TActKind::ShippingFailed)).Step();
}

// After the retention period, the bookings keep their amounts and dates and lose the payer's
// name and text; the bank entries' identities that hold them as well (those known by their
// content, see EntryIdentities) become digests, by which a statement taken again is still known.
void EraseBookings(TSqliteDatabase& database, long long id)
{
    TSqliteStatement booking(database, "SELECT debtor, remittance FROM bookings WHERE id = ?1");
    TSqliteStatement entries(
        database, "SELECT identity FROM entries WHERE substr(identity, 1, length(?3)) = ?3 AND "
                  "((?1 <> '' AND instr(identity, ?1) > 0) OR (?2 <> '' AND instr(identity, ?2) > 0))");
    TSqliteStatement replace(database, "UPDATE entries SET identity = ?2 WHERE identity = ?1");
    TSqliteStatement clear(database, "UPDATE bookings SET debtor = '', remittance = '' WHERE id = ?1");
    for (const long long each : BookingsOfOrder(database, id)) {
        booking.Bind(1, each).Step();
        entries.Bind(1, booking.Text(0)).Bind(2, booking.Text(1)).Bind(3, ContentIdentityStart);
        booking.Reset();
        std::vector<std::string> identities;
        while (entries.Step())
            identities.push_back(entries.Text(0));
        entries.Reset();
        for (const std::string& identity : identities) {
            replace.Bind(1, identity).Bind(2, ErasedEntryIdentity(identity)).Step();
            replace.Reset();
        }
        clear.Bind(1, each).Step();
        clear.Reset();
    }
}

// The message a ship run wrote and kept, its recipient and the registration code in it go; how
// a shipped order went stays. A written order not shipped yet is written anew if the vendor
// names it, so that nothing empty is ever handed over.
void EraseShipment(TSqliteDatabase& database, long long id)
{
    TSqliteStatement unshipped(database, "DELETE FROM shipments WHERE order_id = ?1 AND "
                                         "(SELECT shipped FROM orders WHERE id = ?1) IS NULL");
    unshipped.Bind(1, id).Step();
    TSqliteStatement shipped(database, "UPDATE shipments SET registration_code = '', message = NULL, "
                                       "recipient = NULL WHERE order_id = ?1");
    shipped.Bind(1, id).Step();
}

// Once the invoices need not be kept, their bytes go; their numbers stay, never to be given again.
std::vector<std::string> EraseInvoices(TSqliteDatabase& database, long long id)
{
    std::vector<std::string> numbers;
    TSqliteStatement query(database, "SELECT number FROM invoices WHERE order_id = ?1 AND length(pdf) > 0");
    query.Bind(1, id);
    while (query.Step())
        numbers.push_back(query.Text(0));
    TSqliteStatement erase(database, "UPDATE invoices SET xml = x'', pdf = x'' WHERE order_id = ?1");
    erase.Bind(1, id).Step();
    return numbers;
}

} // namespace

bool IsErasedKey(std::string_view key, TErasureExtent extent)
{
    return IsOneOf(key, PersonalKeys) || (extent == TErasureExtent::Complete && IsOneOf(key, InvoiceKeys));
}

std::string ErasedOrderCode(std::string_view code, TErasureExtent extent)
{
    std::size_t end = std::min(code.find('\n'), code.size());
    std::string erased(code.substr(0, end));
    while (end < code.size()) {
        const std::size_t next = std::min(code.find('\n', end + 1), code.size());
        const std::string_view line = code.substr(end + 1, next - end - 1);
        end = next;
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        if (key == "truncated")
            erased += "\n" + std::string(line);
        else if (OrderKeyIndex(key) == OrderKeys.size())
            continue;
        else if (IsErasedKey(key, extent))
            erased += "\n" + std::string(key) + ": ";
        else
            erased += "\n" + std::string(line);
    }
    return erased;
}

TErasedOrder EraseOrder(TSqliteDatabase& database, long long id, const std::string& today, int retentionYears,
                        const std::string& reason)
{
    TErasedOrder erased;
    erased.Id = id;
    erased.RetainedUntil = EndOfYearAfter(LastDate(database, id), retentionYears);
    const bool keepInvoice = today <= erased.RetainedUntil;
    erased.Extent = keepInvoice ? TErasureExtent::InvoiceKept : TErasureExtent::Complete;
    TSqliteStatement order(database, "SELECT code, check_text FROM orders WHERE id = ?1");
    order.Bind(1, id).Step();
    const std::string code = order.Text(0);
    KeepErasedCode(database, code, id);
    const std::string erasedCode = ErasedOrderCode(code, erased.Extent);
    // Nothing goes to a customer who asked to be forgotten unless the vendor names the order.
    TOrderCheck check = TOrderCheck::FromText(order.Text(1));
    check.Add(TCheckReason::Erased);
    TSqliteStatement update(
        database, keepInvoice ? "UPDATE orders SET code = ?2, check_text = ?3 WHERE id = ?1"
                              : "UPDATE orders SET code = ?2, check_text = ?3, source = '' WHERE id = ?1");
    update.Bind(1, id).Bind(2, erasedCode).Bind(3, check.Text()).Step();
    EraseValues(database, id, erasedCode);
    EraseShipment(database, id);
    EraseActs(database, id, erased.Extent);
    if (!keepInvoice) {
        EraseBookings(database, id);
        erased.InvoicesErased = EraseInvoices(database, id);
    }
    TAct act;
    act.Done = today;
    act.Kind = TActKind::Erased;
    act.OrderId = id;
    if (keepInvoice) {
        act.Field = RetainedUntilField;
        act.Value = erased.RetainedUntil;
    }
    act.Reason = reason;
    RecordAct(database, act);
    return erased;
}

std::vector<long long> ErasuresDue(TSqliteDatabase& database, const std::string& today)
{
    // An order's last erasure decides.
    TSqliteStatement query(database,
                           "SELECT order_id FROM acts WHERE id IN (SELECT max(id) FROM acts WHERE kind = ?1 "
                           "GROUP BY order_id) AND field = ?2 AND value < ?3 ORDER BY order_id");
    query.Bind(1, ActKindName(TActKind::Erased)).Bind(2, RetainedUntilField).Bind(3, today);
    std::vector<long long> due;
    while (query.Step())
        due.push_back(query.Number(0));
    return due;
}
