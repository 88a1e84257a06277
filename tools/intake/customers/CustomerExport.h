#pragma once

#include "Sqlite.h"

#include <map>
#include <string>
#include <vector>

// All the book and the outbox hold on one customer, as one JSON document the customer can read
// and take elsewhere.

struct TOutboxMessage {
    std::string Path;
    // The file's bytes.
    std::string Text;
};

// The document, in UTF-8: the customer as named, the date, and each order with its values as
// its letter gave them, its code, its bookings, its acts and its messages. Read in the
// caller's transaction.
std::string CustomerDocument(TSqliteDatabase& database, const std::string& customer,
                             const std::vector<long long>& orders,
                             const std::map<long long, std::vector<TOutboxMessage>>& messages,
                             const std::string& today);
