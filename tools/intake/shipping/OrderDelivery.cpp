/*
 * Works out from an order's values whether it goes by mail, by post or by both, and maps such a
 * delivery to its name and back. Both lookups read the one table, so the two directions agree.
 */
#include "OrderDelivery.h"

#include "MailEncoding.h"

#include <array>
#include <utility>

namespace {

// Neither mail nor post has no row and so no name; OrderDelivery does not produce it.
constexpr std::array<std::pair<TDelivery, std::string_view>, 5> DeliveryNames = {{
    {{true, TPost::None}, "mail"},
    {{false, TPost::Letter}, "letter"},
    {{true, TPost::Letter}, "mail+letter"},
    {{false, TPost::Parcel}, "parcel"},
    {{true, TPost::Parcel}, "mail+parcel"},
}};

} // namespace

TDelivery OrderDelivery(const TOrderRecord& order)
{
    const std::string& delivery = order.Value("delivery");
    // A value other than "postal" and "cd", an empty one included, means mail alone.
    const TPost post = delivery == "postal" ? TPost::Letter : delivery == "cd" ? TPost::Parcel : TPost::None;
    // By post, the letter or the parcel brings the code when no address to mail it to was given.
    const bool mail = post == TPost::None || !TrimmedBlanks(order.Value("email")).empty();
    return {mail, post};
}

std::string_view DeliveryName(TDelivery delivery)
{
    for (const auto& [each, name] : DeliveryNames)
        if (each == delivery)
            return name;
    return "";
}

std::optional<TDelivery> DeliveryNamed(std::string_view name)
{
    for (const auto& [delivery, each] : DeliveryNames)
        if (each == name)
            return delivery;
    return std::nullopt;
}
