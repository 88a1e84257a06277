/*
 * Reads an order's delivery; any value but "postal" and "cd", even an empty one, counts as email.
 */
#include "PostedOrder.h"

TDelivery OrderDelivery(const TOrderRecord& order)
{
    const std::string& delivery = order.Value("delivery");
    return delivery == "postal" ? TDelivery::Postal : delivery == "cd" ? TDelivery::Cd : TDelivery::Email;
}

bool GoesByPost(const TOrderRecord& order)
{
    return OrderDelivery(order) != TDelivery::Email;
}
