#pragma once

#include "OrderDelivery.h"
#include "Sqlite.h"

#include <optional>
#include <string>

// What a ship run made of an order before anything was handed over: its registration code
// and its e-mail as written. A run that only writes leaves the order so, and a later run hands
// over exactly this, without asking the vendor's program for a second code.

struct TShipment {
    long long OrderId = 0;
    // "2024-05-21".
    std::string Written;
    TDelivery Delivery;
    std::string RegistrationCode;
    // The whole message, the outbox file it was written to and its recipient in ASCII; empty
    // for an order that goes by post alone.
    std::string Message;
    std::string MessageFile;
    std::string Recipient;
};

// Keeps the shipment in the caller's transaction, in place of one the order had.
void RecordShipment(TSqliteDatabase& database, const TShipment& shipment);

// The order's shipment; nothing when none was written. Throws TSqliteError for a delivery the
// book does not know (a damaged or newer book).
std::optional<TShipment> ShipmentOf(TSqliteDatabase& database, long long orderId);
