#pragma once

#include "ExchangeRate.h"

#include <optional>
#include <ostream>
#include <string>

// Reads --usd-per-eur as ship and report take it: nothing when it is empty or a rate (then set),
// else the command line's refusal (status 2), said on err.
std::optional<int> ReadUsdPerEurOption(const std::string& text, std::optional<TUsdPerEur>& rate,
                                       std::ostream& err);
