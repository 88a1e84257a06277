#pragma once

#include "OrderBook.h"

#include <optional>
#include <ostream>
#include <string>

// The one order a name on the command line means (its reference or the book's number); nothing
// after a line on err when it means none or several, which are then named by their id.
std::optional<TStoredOrder> NamedOrder(TOrderBook& book, const std::string& name, std::ostream& err);
