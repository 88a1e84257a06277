#include "OrderCancellation.h"

#include <algorithm>

std::optional<TAct> Cancellation(const std::vector<TAct>& acts)
{
    const auto cancelled = std::find_if(acts.begin(), acts.end(),
                                        [](const TAct& act) { return act.Kind == TActKind::Cancelled; });
    return cancelled == acts.end() ? std::nullopt : std::optional<TAct>(*cancelled);
}
