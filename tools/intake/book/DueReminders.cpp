#include "DueReminders.h"

#include "CalendarDay.h"
#include "OrderCheck.h"

#include <map>

TActKind ReminderAct(TReminderLevel level)
{
    return level == TReminderLevel::First ? TActKind::FirstReminder : TActKind::SecondReminder;
}

namespace {

struct TSent {
    std::optional<long long> First;
    bool Second = false;
};

// The reminders each order was sent, by the day of the first.
std::map<long long, TSent> SentReminders(TSqliteDatabase& database)
{
    std::map<long long, TSent> sent;
    for (const TAct& act : AllActs(database)) {
        if (act.Kind == TActKind::FirstReminder && !sent[act.OrderId].First)
            sent[act.OrderId].First = DayNumber(act.Done).value_or(0);
        else if (act.Kind == TActKind::SecondReminder)
            sent[act.OrderId].Second = true;
    }
    return sent;
}

std::map<long long, std::string> AddedDays(TSqliteDatabase& database)
{
    std::map<long long, std::string> added;
    TSqliteStatement query(database, "SELECT id, added FROM orders");
    while (query.Step())
        added[query.Number(0)] = query.Text(1);
    return added;
}

} // namespace

std::vector<TDueReminder> DueReminders(TOrderBook& book, const std::string& today, TReminderDays days)
{
    std::vector<TDueReminder> due;
    const std::optional<long long> now = DayNumber(today);
    if (!now)
        return due;
    TSqliteDatabase& database = book.Connection();
    // The payments, the acts and the days of one moment.
    book.ReadAtOneMoment([&] {
        const std::map<long long, TSent> sent = SentReminders(database);
        const std::map<long long, std::string> added = AddedDays(database);
        book.List(false, [&](const TBookRow& row) {
            if (!row.Check || row.Order.Value("payment") != "wire-transfer" || !row.Shipped.empty() ||
                (row.PaymentStatus != TPaymentStatus::Unpaid &&
                 row.PaymentStatus != TPaymentStatus::Underpaid))
                return;
            const std::optional<long long> price = OrderPriceEuroCents(row.Order);
            const long long counted = row.CountedCents.value_or(0);
            if (!price || *price <= counted)
                return;
            const long long id = std::stoll(row.Id);
            std::string letterDay = row.Order.Value("date");
            if (!DayNumber(letterDay))
                letterDay = added.contains(id) ? added.at(id) : today;
            const long long age = *now - DayNumber(letterDay).value_or(*now);
            const auto reminded = sent.find(id);
            const TSent none;
            const TSent& before = reminded == sent.end() ? none : reminded->second;
            std::optional<TReminderLevel> level;
            if (!before.First && age >= days.First)
                level = TReminderLevel::First;
            else if (before.First && !before.Second && age >= days.Second &&
                     *now - *before.First >= days.Second - days.First)
                level = TReminderLevel::Second;
            if (level)
                due.push_back({id, *level, row.Order, *price - counted, letterDay});
        });
    });
    return due;
}
