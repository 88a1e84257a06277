#pragma once

#include "OrderActs.h"

#include <optional>
#include <vector>

// The act that cancelled the order, among its acts; nothing while it is not cancelled. A
// cancelled order never ships and pays nothing (see CancelledPayment.h), for good.
std::optional<TAct> Cancellation(const std::vector<TAct>& acts);
