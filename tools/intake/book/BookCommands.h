#pragma once

#include "OrderBook.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The commands that work on the order book: each opens it (the chosen file, else the
// default), does its work in one transaction and returns the tool's exit status.

// The chosen path, or the default one for an empty path (empty when there is none).
std::string BookPathOrDefault(const std::string& chosenPath);

// The book at the chosen path, or at the default one for an empty path, made where there is
// none when it is opened to be changed; nothing and the reason in error, naming the file, when
// it cannot be used (no regular file, no book, or no book yet for reading).
std::unique_ptr<TOrderBook> OpenBook(const std::string& chosenPath, TBookUse use, std::string& error);

// Today's date on this machine, "2024-05-21".
std::string Today();

// pay: takes the statements' entries into the book by the rules of match. Nothing is taken
// when one statement cannot be used.
int RunPay(const std::string& bookPath, const std::vector<std::string>& statements, std::ostream& err);

struct TListOptions {
    // Only the orders ready to ship.
    bool ToShip = false;
    bool Json = false;
    // A spreadsheet file to write instead of records on out; empty for none.
    std::string Spreadsheet;
};

// list: every order with its payment and shipping, then the credits that paid no order. It
// never makes a book: a missing one is refused.
int RunList(const std::string& bookPath, const TListOptions& options, std::ostream& out, std::ostream& err);

// The columns of list, and of add without the payment's and shipping's.
std::vector<std::string> BookColumns(bool withPayment);
std::vector<std::string> BookRowValues(const TBookRow& row, bool withPayment);
