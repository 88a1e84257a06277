#pragma once

#include "PostedOrder.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct TLetterToPrint {
    const TPostedOrder* Order = nullptr;
    // The letter template of the order's language, as ReadPostLetterTemplate took it.
    std::string_view Template;
};

// The registration letters of a run in one PDF, ready to print: each order on a page of its
// own (and the pages its text runs over to), in the order's language, the customer's address
// in the window of an envelope after DIN 5008 form B, the vendor's sender line above it, the
// vendor's details and the date beside it, then the template's subject and text. Empty, with
// the order and the cause in error, when one cannot be printed.
std::string RegistrationLettersPdf(const std::vector<TLetterToPrint>& letters, std::time_t now,
                                   std::string& error);
