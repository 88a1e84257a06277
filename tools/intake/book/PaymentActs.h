#pragma once

#include "PaymentMatching.h"
#include "Sqlite.h"

#include <map>
#include <vector>

// The vendor's word on payments as the book's journal holds it (OrderActs.h), in the form the
// payment rule counts it: what came in each envelope, the shortfalls accepted, the surpluses
// sent back, and the credits given to orders.
class TPaymentActs {
public:
    // Reads the journal; throws TSqliteError for an act of a kind this program does not know.
    explicit TPaymentActs(TSqliteDatabase& database);

    // Gives the matcher, whose bookings are the book's, the credits the vendor gave to orders.
    void AssignCredits(TPaymentMatcher& matcher) const;

    // What the vendor said of the order's payment.
    TVendorSettlement SettlementOf(long long orderId) const;

private:
    std::map<long long, TVendorSettlement> Settlements;
    // The booking, the order and the cents of each share.
    struct TShare {
        long long BookingId;
        long long OrderId;
        long long Cents;
    };
    std::vector<TShare> Shares;
};
