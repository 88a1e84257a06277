#pragma once

#include "OrderCodeReading.h"

#include <optional>
#include <string_view>

// How an order reaches its customer. An order of delivery "email" goes by mail alone; one of
// "postal" asked for its code by letter and one of "cd" paid for a parcel with the CD, and
// each of those is mailed too when it has an e-mail address, so that the code arrives at once.

enum class TPost { None, Letter, Parcel };

struct TDelivery {
    bool Mail = true;
    TPost Post = TPost::None;

    bool operator==(const TDelivery&) const = default;
};

TDelivery OrderDelivery(const TOrderRecord& order);

// "mail", "letter", "mail+letter", "parcel", "mail+parcel": how the book and list name it.
std::string_view DeliveryName(TDelivery delivery);
// The delivery of that name; nothing for a name the book does not know.
std::optional<TDelivery> DeliveryNamed(std::string_view name);
