#include "CustomerOrders.h"

#include <QString>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Addresses compare in any case, and blanks around them do not count.
std::string Folded(const std::string& address)
{
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))
        .trimmed()
        .toCaseFolded()
        .toStdString();
}

bool IsOrderNumber(const std::string& name)
{
    return !name.empty() && name.size() < 19 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<long long> CustomerOrders(TSqliteDatabase& database, const std::string& customer)
{
    std::map<long long, std::set<std::string>> addresses;
    TSqliteStatement query(
        database, "SELECT order_id, value FROM order_values WHERE key = 'email' AND value <> '' "
                  "UNION SELECT order_id, value FROM acts WHERE kind = 'corrected' AND field = 'email' "
                  "AND value <> '' AND order_id IS NOT NULL");
    while (query.Step())
        addresses[query.Number(0)].insert(Folded(query.Text(1)));
    std::set<long long> orders;
    std::set<std::string> wanted;
    if (IsOrderNumber(customer)) {
        TSqliteStatement order(database, "SELECT id FROM orders WHERE id = ?1");
        if (!order.Bind(1, std::stoll(customer)).Step())
            return {};
        orders.insert(order.Number(0));
        wanted = addresses[order.Number(0)];
    } else {
        wanted.insert(Folded(customer));
    }
    // Until no order adds an address: an order under a corrected address is the customer's, and
    // so are the orders under the address it had before.
    std::size_t before = 0;
    do {
        before = orders.size();
        for (const auto& [id, own] : addresses)
            if (std::any_of(own.begin(), own.end(),
                            [&](const std::string& each) { return wanted.contains(each); }))
                orders.insert(id);
        for (const long long id : orders)
            wanted.insert(addresses[id].begin(), addresses[id].end());
    } while (orders.size() != before);
    return {orders.begin(), orders.end()};
}

std::vector<long long> BookingsOfOrder(TSqliteDatabase& database, long long orderId)
{
    TSqliteStatement query(
        database, "SELECT b.id FROM bookings b, orders o WHERE o.id = ?1 AND ((o.reference <> '' AND "
                  "instr(';' || b.named || ';', ';' || o.reference || ';') > 0) OR b.id IN "
                  "(SELECT booking_id FROM acts WHERE order_id = ?1)) ORDER BY b.id");
    query.Bind(1, orderId);
    std::vector<long long> bookings;
    while (query.Step())
        bookings.push_back(query.Number(0));
    return bookings;
}
