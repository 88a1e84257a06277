#include "CustomerExport.h"

#include "Cents.h"
#include "CustomerOrders.h"
#include "OrderActs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {

// The book keeps UTF-8; a byte that is none (a letter's raw code, a message's body) becomes
// U+FFFD, so that the document is valid JSON whatever the book holds.
QString Text(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QJsonObject Booking(TSqliteDatabase& database, long long id)
{
    TSqliteStatement query(database, "SELECT taken, cents, currency, booking_date, debtor, remittance, "
                                     "takes_back FROM bookings WHERE id = ?1");
    query.Bind(1, id).Step();
    // A debit, or a credit's reversal, takes back; a credit, or a debit's reversal, pays.
    const long long takesBack = query.Number(6);
    return {{"booking", id},
            {"taken", Text(query.Text(0))},
            {"amount", Text(CentsText(query.Number(1)))},
            {"currency", Text(query.Text(2))},
            {"booking-date", Text(query.Text(3))},
            {"debtor", Text(query.Text(4))},
            {"remittance", Text(query.Text(5))},
            {"takes-back", takesBack == 1 || takesBack == 2}};
}

QJsonObject Act(const TAct& act)
{
    QJsonObject object{{"done", Text(act.Done)},
                       {"act", Text(std::string(ActKindName(act.Kind)))},
                       {"reason", Text(act.Reason)}};
    if (act.Cents)
        object["amount"] = Text(CentsText(*act.Cents));
    if (act.BookingId != 0)
        object["booking"] = act.BookingId;
    if (!act.Field.empty())
        object["field"] = Text(act.Field);
    if (!act.Value.empty())
        object["value"] = Text(act.Value);
    return object;
}

QJsonObject Order(TSqliteDatabase& database, long long id, const std::vector<TOutboxMessage>& messages)
{
    TSqliteStatement order(database,
                           "SELECT source, code, reference, check_text, added, coalesce(shipped, '') "
                           "FROM orders WHERE id = ?1");
    order.Bind(1, id).Step();
    QJsonObject values;
    TSqliteStatement value(database, "SELECT key, value FROM order_values WHERE order_id = ?1");
    value.Bind(1, id);
    while (value.Step())
        values[Text(value.Text(0))] = Text(value.Text(1));
    QJsonArray bookings;
    for (const long long booking : BookingsOfOrder(database, id))
        bookings.append(Booking(database, booking));
    QJsonArray acts;
    for (const TAct& act : ActsOfOrder(database, id))
        acts.append(Act(act));
    QJsonArray files;
    for (const TOutboxMessage& message : messages)
        files.append(QJsonObject{{"file", Text(message.Path)}, {"text", Text(message.Text)}});
    return {{"order", id},
            {"source", Text(order.Text(0))},
            {"code", Text(order.Text(1))},
            {"reference", Text(order.Text(2))},
            {"check", Text(order.Text(3))},
            {"added", Text(order.Text(4))},
            {"shipped", Text(order.Text(5))},
            {"values", values},
            {"payments", bookings},
            {"acts", acts},
            {"messages", files}};
}

} // namespace

std::string CustomerDocument(TSqliteDatabase& database, const std::string& customer,
                             const std::vector<long long>& orders,
                             const std::map<long long, std::vector<TOutboxMessage>>& messages,
                             const std::string& today)
{
    QJsonArray all;
    for (const long long id : orders) {
        const auto own = messages.find(id);
        all.append(Order(database, id, own == messages.end() ? std::vector<TOutboxMessage>() : own->second));
    }
    const QJsonObject document{{"customer", Text(customer)}, {"exported", Text(today)}, {"orders", all}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}
