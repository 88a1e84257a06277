#pragma once

#include "PostedOrder.h"

#include <ctime>
#include <string>
#include <vector>

// What a run's CD orders need to be packed and posted, each a PDF ready to print. Empty, with
// the order and the cause in error, when one cannot be printed.

// The packing list: for every parcel the book's number, the reference, the customer, the
// licences and what goes into it (the CD and the registration letter), over as many pages as
// it takes, the columns' heads on each.
std::string PackingListPdf(const std::vector<const TPostedOrder*>& parcels, std::time_t now,
                           std::string& error);

// The customers' addresses, one a label, on the A4 sheets of PostLayout's labels, filled row
// by row.
std::string AddressLabelsPdf(const std::vector<const TPostedOrder*>& parcels, std::string& error);
