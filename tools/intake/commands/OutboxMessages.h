#pragma once

#include "OrderBook.h"

#include <string>
#include <vector>

// The files the outbox keeps for an order.

// The outbox a command uses: the folder chosen, else "outbox" beside the book.
std::string OutboxFolder(const std::string& chosen, const std::string& bookPath);

// The order's files in the outbox: those named after its message's name (MessageName), its
// message and whatever follows it ("RF18539007547034.eml", a half-written ".12.eml.x3Fq9a"),
// and the message of a hand-off begun and not confirmed. Regular files alone, no link
// followed; in the folder's order.
std::vector<std::string> OrderOutboxFiles(const TStoredOrder& order, const std::string& outbox);
