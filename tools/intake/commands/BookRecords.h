#pragma once

#include "OrderBook.h"

#include <string>
#include <vector>

// The book's orders as records: the columns of list, and of add without the payment's and
// shipping's.
std::vector<std::string> BookColumns(bool withPayment);
std::vector<std::string> BookRowValues(const TBookRow& row, bool withPayment);
