#include "NamedOrder.h"

#include "CommandLine.h"
#include "PathText.h"

std::optional<TStoredOrder> NamedOrder(TOrderBook& book, const std::string& name, std::ostream& err)
{
    std::vector<TStoredOrder> orders = book.FindOrders(name);
    if (orders.size() == 1)
        return std::move(orders.front());
    err << MessagePrefix() << ReadablePath(name)
        << (orders.empty() ? " names no order in the book"
                           : " names several orders; name the one meant by its id")
        << "\n";
    return std::nullopt;
}
