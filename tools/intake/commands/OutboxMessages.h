#pragma once

#include "OrderBook.h"

#include <string>
#include <string_view>

// The files of the outbox, where ship and remind write each customer's message, and the
// templates they are made from.

constexpr std::string_view MessageEnding = ".eml";

// The whole template, checked to make a message, or nothing and the reason in error.
std::string ReadTemplate(const std::string& path, std::string& error);

// The message's name in the outbox, from the order; no text from a letter becomes part of a
// path unchecked.
std::string MessageName(const TStoredOrder& stored);
