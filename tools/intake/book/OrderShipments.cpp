#include "OrderShipments.h"

namespace {

void BindOrNull(TSqliteStatement& statement, int index, const std::string& text)
{
    if (text.empty())
        statement.BindNull(index);
    else
        statement.Bind(index, text);
}

} // namespace

void RecordShipment(TSqliteDatabase& database, const TShipment& shipment)
{
    TSqliteStatement insert(database, "INSERT OR REPLACE INTO shipments (order_id, written, delivery, "
                                      "registration_code, message, message_file, recipient) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, shipment.OrderId).Bind(2, shipment.Written).Bind(3, DeliveryName(shipment.Delivery));
    insert.Bind(4, shipment.RegistrationCode);
    BindOrNull(insert, 5, shipment.Message);
    BindOrNull(insert, 6, shipment.MessageFile);
    BindOrNull(insert, 7, shipment.Recipient);
    insert.Step();
}

std::optional<TShipment> ShipmentOf(TSqliteDatabase& database, long long orderId)
{
    TSqliteStatement query(database, "SELECT written, delivery, registration_code, coalesce(message, ''), "
                                     "coalesce(message_file, ''), coalesce(recipient, '') FROM shipments "
                                     "WHERE order_id = ?1");
    query.Bind(1, orderId);
    if (!query.Step())
        return std::nullopt;
    const std::optional<TDelivery> delivery = DeliveryNamed(query.Text(1));
    if (!delivery)
        throw TSqliteError("the book holds a shipment of order " + std::to_string(orderId) +
                           " by a way this program does not know (" + query.Text(1) + ")");
    return TShipment{orderId,       query.Text(0), *delivery,    query.Text(2),
                     query.Text(3), query.Text(4), query.Text(5)};
}
