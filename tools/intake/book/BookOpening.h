#pragma once

#include "OrderBook.h"

#include <ctime>
#include <memory>
#include <string>

// The order book a command works on: the chosen file, else the default one.

// Why there is no book to use when the chosen path is empty and so is the default one.
extern const char* const NoDefaultBookPath;

// The chosen path, or the default one for an empty path (empty when there is none).
std::string BookPathOrDefault(const std::string& chosenPath);

// The book at the chosen path, or at the default one for an empty path, made where there is
// none when it is opened to be changed; nothing and the reason in error, naming the file, when
// it cannot be used (no regular file, no book, or no book yet for reading).
std::unique_ptr<TOrderBook> OpenBook(const std::string& chosenPath, TBookUse use, std::string& error);

// Today's date on this machine, "2024-05-21", or the day that <PREFIX>INTAKE_TODAY names.
std::string Today();

// This moment's time of day on the day Today() gives, so that what a run prints with its time
// (the letters' date, the names of the post's files) agrees with the day the book records.
std::time_t NowOnToday();
