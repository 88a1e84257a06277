#pragma once

#include "PaymentMatching.h"

#include <string>
#include <string_view>
#include <vector>

// The bank statements of one run, checked before their bookings count: each must be a
// readable camt.053 statement of the vendor's own account, and the amounts of all must add
// up. Returns false when one is not so; messages receives one line for each problem and for
// each credit in another currency, naming the file.
bool ReadRunStatements(const std::vector<std::string>& paths, std::string_view vendorIban,
                       TPaymentMatcher& matcher, std::vector<std::string>& messages);
