#pragma once

#include "OrderBook.h"

#include <ostream>
#include <string>
#include <vector>

// Shipping: for each order, its registration code from the vendor's program, the customer's
// e-mail written to the outbox (and handed to sendmail with Send), and the order marked
// shipped, one order at a time: a failure stops at that order with every order before it
// done and marked.

struct TShipOptions {
    std::string Book;
    std::string KeyProgram;
    // Empty for the folder "outbox" beside the book.
    std::string Outbox;
    // Empty for the template of each letter's language.
    std::string Template;
    bool Send = false;
    // Ships a named order again that was shipped before.
    bool Again = false;
    // Every order list --to-ship shows.
    bool All = false;
    // References or the book's numbers of orders.
    std::vector<std::string> Names;
};

int ShipOrders(const TShipOptions& options, std::ostream& out, std::ostream& err);

// The name of the order's message in the outbox, without its ending: its reference or its id.
std::string MessageName(const TStoredOrder& stored);
