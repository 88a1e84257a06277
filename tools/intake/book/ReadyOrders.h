#pragma once

#include "OrderBook.h"

#include <map>
#include <set>
#include <vector>

// The orders ready to ship while one run ships them, each asked about at the moment it ships.
// Listing the whole book for each order would make a run's time grow with the square of the
// orders, so the book is listed anew only when another connection changed it since (a pay run
// that took a payment back, an order cancelled); what the run itself does is told: an order it
// handed over or shipped, which is ready no longer, and neither are its likely duplicates.
class TReadyOrders {
public:
    explicit TReadyOrders(TOrderBook& book);

    // The orders ready when the run began, in the book's order.
    const std::vector<long long>& AtStart() const { return Start; }

    // Whether the order is ready to ship as the book holds it now (in the caller's transaction,
    // when there is one).
    bool Contains(long long id);

    // The run handed the order's message over or shipped it.
    void Taken(long long id);

    // The run changed the book otherwise (a hand-off withdrawn, which may make orders ready
    // again): the next question lists the book anew.
    void Forget();

private:
    void Read();

    TOrderBook& Book;
    std::vector<long long> Start;
    bool Known = false;
    long long Version = 0;
    // Each ready order with its likely duplicates.
    std::map<long long, std::vector<long long>> Ready;
};
