#pragma once

#include "OrderActs.h"

#include <string>
#include <vector>

// An order's acts as list shows them, oldest first, each "DATE KIND[ FIELD][ "VALUE"][ AMOUNT]
// [: REASON]" and joined by "; ": "2024-05-22 cancelled: duplicate letter; 2024-05-23 corrected
// email "max@example.com": typo". Every kind is shown by its book name, those added later too.
std::string ActHistory(const std::vector<TAct>& acts);
