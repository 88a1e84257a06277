#pragma once

#include "OrderBook.h"

#include <string>

// Copies of the book, taken while other commands use it and put back in its place.

// Writes a consistent copy of the book, as it is at one moment, to a new file at the path,
// readable by its owner alone; a file or link there already is refused, and a copy cut short
// never takes the name. Returns why it cannot, naming the file; empty when the copy is made.
std::string WriteBookCopy(TOrderBook& book, const std::string& copyPath);

// Puts the copy in the book's place, after checking that the copy is an order book this
// program can use (its mark, a known version, the exact schema, its pages whole): under the
// book's writing lock and never during a ship run, in one transaction, so that another command
// sees the book before or after and never between. What the book held is first kept as a copy
// at aside, which must not exist yet. A path without a book yet gets the copy alone. Returns
// why it cannot, naming the file; empty when the book is restored.
std::string RestoreBookCopy(const std::string& copyPath, const std::string& bookPath,
                            const std::string& aside);
