#pragma once

#include "OrderBook.h"

#include <string>
#include <string_view>
#include <vector>

// The files of the outbox, where ship and remind write each customer's message, and the
// templates they are made from.

constexpr std::string_view MessageEnding = ".eml";

// The whole template, checked to make a message, or nothing and the reason in error.
std::string ReadTemplate(const std::string& path, std::string& error);

// The message's name in the outbox, from the order; no text from a letter becomes part of a
// path unchecked.
std::string MessageName(const TStoredOrder& stored);

// The outbox a command uses: the folder chosen, else "outbox" beside the book.
std::string OutboxFolder(const std::string& chosen, const std::string& bookPath);

// The order's files in the outbox: those named after its message's name (MessageName), its
// message and whatever follows it ("RF18539007547034.eml", a half-written ".12.eml.x3Fq9a"),
// and the message of a hand-off begun and not confirmed. Regular files alone, no link
// followed; in the folder's order.
std::vector<std::string> OrderOutboxFiles(const TStoredOrder& order, const std::string& outbox);
