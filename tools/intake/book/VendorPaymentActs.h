#pragma once

#include "OrderBook.h"
#include "VendorSettlement.h"

#include <optional>
#include <string>
#include <vector>

// The vendor's word on payments: each act checked against what the book holds at that moment
// and kept in its journal (OrderActs.h) with the date and the vendor's reason, all in one
// transaction; or refused, with the reason, and nothing changed. Orders are named as ship
// names them (an id, or a reference that means one order); credits by the number list shows
// as their id.

struct TActOutcome {
    bool Done = false;
    // One line: what the act did and the order's payment status after it, or why it was
    // refused, naming the order or booking.
    std::string Message;
};

// What came in the envelope of an order paid inside its letter: the cash counted (its cents)
// for a cash order, the cheque cleared for a cheque order, or nothing of either (Refused).
// Each envelope is settled once.
TActOutcome ConfirmEnvelope(TOrderBook& book, const std::string& orderName, TEnvelopeWord word,
                            long long countedCents, const std::string& date, const std::string& reason);

struct TCreditShare {
    std::string OrderName;
    // Nothing for the whole credit given to one order.
    std::optional<long long> Cents;
};

// Gives a credit that paid no order (list's row of it, in euros) to one order in whole, or in
// shares that add up to it to several: each share then pays its order, and the credit is no
// longer listed. A credit is given once.
TActOutcome AssignCredit(TOrderBook& book, long long bookingId, const std::vector<TCreditShare>& shares,
                         const std::string& date, const std::string& reason);

enum class TDifferenceSettling {
    // An underpaid order counts as paid: what it lacks is written off (bank fees).
    AcceptShortfall,
    // An overpaid order counts as paid: what it was paid over its price was sent back.
    SurplusRefunded,
};

TActOutcome SettleDifference(TOrderBook& book, const std::string& orderName, TDifferenceSettling settling,
                             const std::string& date, const std::string& reason);
