#pragma once

#include "ExchangeRate.h"
#include "OrderBook.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Shipping, one order at a time: its registration code from the vendor's program and the
// customer's e-mail written to the outbox and kept in the book (the order "written"), then,
// with Send, the message handed to sendmail and the order marked shipped with how it went
// (by mail, letter or parcel). An order that fails alone (its address refused, the program
// failing for it, its language's template making no message) is named, noted in the book's
// journal and passed over, and the run goes on, ending with exit status 1; a failure that
// would fail every later order too (the outbox, the book, a program that cannot be started,
// a mail system that hangs) stops the run there, every order before it done.

struct TShipOptions {
    std::string Book;
    std::string KeyProgram;
    // Empty for the folder "outbox" beside the book.
    std::string Outbox;
    // Empty for the template of each letter's language.
    std::string Template;
    // Hands over the messages written, by this run or an earlier one, and marks the orders
    // shipped; without it, the orders are written only.
    bool Send = false;
    // Ships a named order again that was shipped before.
    bool Again = false;
    // Every order list --to-ship shows.
    bool All = false;
    // References or the book's numbers of orders.
    std::vector<std::string> Names;
    // The month's rate for the invoices in dollars that charge VAT; without it they fail.
    std::optional<TUsdPerEur> UsdPerEur;
};

int ShipOrders(const TShipOptions& options, std::ostream& out, std::ostream& err);
