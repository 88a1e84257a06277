#pragma once

#include "OrderCodeReading.h"

#include <string>

// An order that a ship run gave its code, for the run's letters, packing list and labels.
struct TPostedOrder {
    // The book's number and the name its messages and lines have (the reference or the number).
    long long Id = 0;
    std::string Name;
    TOrderRecord Order;
    std::string RegistrationCode;
};
