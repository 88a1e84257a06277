#include "OrderActs.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TActKind, std::string_view>, 12> KindNames = {{
    {TActKind::CashCounted, "cash-counted"},
    {TActKind::ChequeCleared, "cheque-cleared"},
    {TActKind::EnvelopeRefused, "envelope-refused"},
    {TActKind::CreditAssigned, "credit-assigned"},
    {TActKind::ShortfallAccepted, "shortfall-accepted"},
    {TActKind::OverpaymentRefunded, "overpayment-refunded"},
    {TActKind::Cancelled, "cancelled"},
    {TActKind::Corrected, "corrected"},
    {TActKind::FirstReminder, "first-reminder"},
    {TActKind::SecondReminder, "second-reminder"},
    {TActKind::ShippingFailed, "shipping-failed"},
    {TActKind::Erased, "erased"},
}};

const char* const ActColumns =
    "SELECT id, done, kind, coalesce(order_id, 0), coalesce(booking_id, 0), cents, "
    "coalesce(field, ''), coalesce(value, ''), reason FROM acts ";

std::vector<TAct> ReadActs(TSqliteStatement& query)
{
    std::vector<TAct> acts;
    while (query.Step()) {
        const std::optional<TActKind> kind = ActKindNamed(query.Text(2));
        if (!kind)
            throw TSqliteError("the book holds an act of a kind this program does not know (" +
                               query.Text(2) + ")");
        TAct act;
        act.Id = query.Number(0);
        act.Done = query.Text(1);
        act.Kind = *kind;
        act.OrderId = query.Number(3);
        act.BookingId = query.Number(4);
        if (!query.IsNull(5))
            act.Cents = query.Number(5);
        act.Field = query.Text(6);
        act.Value = query.Text(7);
        act.Reason = query.Text(8);
        acts.push_back(std::move(act));
    }
    return acts;
}

} // namespace

std::string_view ActKindName(TActKind kind)
{
    for (const auto& [each, name] : KindNames)
        if (each == kind)
            return name;
    return "";
}

std::optional<TActKind> ActKindNamed(std::string_view name)
{
    for (const auto& [kind, each] : KindNames)
        if (each == name)
            return kind;
    return std::nullopt;
}

long long RecordAct(TSqliteDatabase& database, const TAct& act)
{
    TSqliteStatement insert(database,
                            "INSERT INTO acts (done, kind, order_id, booking_id, cents, field, value, "
                            "reason) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, act.Done).Bind(2, ActKindName(act.Kind));
    if (act.OrderId != 0)
        insert.Bind(3, act.OrderId);
    if (act.BookingId != 0)
        insert.Bind(4, act.BookingId);
    if (act.Cents)
        insert.Bind(5, *act.Cents);
    if (!act.Field.empty())
        insert.Bind(6, act.Field);
    if (!act.Value.empty())
        insert.Bind(7, act.Value);
    insert.Bind(8, act.Reason).Step();
    return database.LastInsertId();
}

std::vector<TAct> ActsOfOrder(TSqliteDatabase& database, long long orderId)
{
    TSqliteStatement query(database, std::string(ActColumns) + "WHERE order_id = ?1 ORDER BY id");
    query.Bind(1, orderId);
    return ReadActs(query);
}

std::vector<TAct> AllActs(TSqliteDatabase& database)
{
    TSqliteStatement query(database, std::string(ActColumns) + "ORDER BY id");
    return ReadActs(query);
}
