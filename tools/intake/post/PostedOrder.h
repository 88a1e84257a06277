#pragma once

#include "OrderCodeReading.h"

#include <string>

// How the customer asked to get the order: the registration code by e-mail, by letter, or on
// a CD in a parcel with the letter.
enum class TDelivery { Email, Postal, Cd };

// The order code's delivery; anything but "postal" and "cd" is e-mail, as the letter asked for
// nothing else.
TDelivery OrderDelivery(const TOrderRecord& order);

bool GoesByPost(const TOrderRecord& order);

// An order that a ship run gave its code, for the run's letters, packing list and labels.
struct TPostedOrder {
    // The book's number and the name its messages and lines have (the reference or the number).
    long long Id = 0;
    std::string Name;
    TOrderRecord Order;
    std::string RegistrationCode;
};
