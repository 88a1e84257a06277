#include "BookOpening.h"
#include "CommandList.h"
#include "VendorActs.h"

const TCommandSyntax CancelSyntax = {
    "cancel", "cancel [--book FILE] --reason TEXT (REFERENCE|ID)",
    "Cancels an order that is not shipped (a duplicate letter, a withdrawn order): it never\n"
    "ships, pays nothing, and what was paid under it is listed as refund-due.\n"};

namespace {

// A shipped order's code is out, and one whose message may be is as good as shipped: neither
// can be taken back by the book's word.
std::string CancellingRefusal(const TStoredOrder& order)
{
    if (order.Cancelled)
        return "cancelled " + order.Cancelled->Done + " already (" + order.Cancelled->Reason + ")";
    if (!order.Shipped.empty())
        return "shipped " + order.Shipped + " already; a shipped order is not cancelled";
    if (!order.UnconfirmedMail.empty())
        return "its message " + order.UnconfirmedMail + " was handed over on " + order.HandOffBegun +
               " and may have reached the customer; it is not cancelled";
    return "";
}

} // namespace

int RunCancel(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TActCommandLine line;
    if (const auto status = ReadActCommandLine(CancelSyntax, arguments, line, out, err))
        return *status;
    if (line.Names.size() != 1)
        return RefuseCommandLine("cancel needs one order: its reference or id", err);
    return RecordOrderActs(
        line.Book, line.Names.front(), Today(),
        [&](const TStoredOrder& order, std::vector<TAct>& acts) {
            const std::string refusal = CancellingRefusal(order);
            if (refusal.empty()) {
                TAct cancelled;
                cancelled.Kind = TActKind::Cancelled;
                cancelled.Reason = line.Reason;
                acts.push_back(cancelled);
            }
            return refusal;
        },
        out, err);
}
