#pragma once

#include "Sqlite.h"

#include <string>
#include <vector>

// Which orders in the book are one customer's.

// The orders of the customer named: for a number, that order and every other under one of its
// e-mail addresses; else every order under that address, in any case. An order's addresses are
// the one its letter gave and those the vendor corrected it to. In the book's order; empty when
// the name means no order.
std::vector<long long> CustomerOrders(TSqliteDatabase& database, const std::string& customer);

// The bookings that name the order's reference, and those the vendor's acts gave it.
std::vector<long long> BookingsOfOrder(TSqliteDatabase& database, long long orderId);
