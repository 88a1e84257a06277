#include "BookOpening.h"
#include "CommandList.h"
#include "VendorActCommand.h"

const TCommandSyntax SettleSyntax = {
    "settle",
    "settle [--book FILE] (--accept-shortfall | --surplus-refunded) --reason TEXT\n"
    "                           (REFERENCE|ID)",
    "Counts an underpaid order as paid (bank fees), or an overpaid one whose surplus was sent back.\n"};

int RunSettle(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TVendorActOptions act;
    bool shortfall = false;
    bool refunded = false;
    std::vector<std::string> names;
    std::vector<TOption> options = VendorActOptions(act);
    options.push_back(
        FlagOption("accept-shortfall", "what the underpaid order lacks is written off", shortfall));
    options.push_back(FlagOption("surplus-refunded",
                                 "what the overpaid order was paid over its price was sent back", refunded));
    if (const auto status = ReadCommandLine(SettleSyntax, options, arguments, names, out, err))
        return *status;
    if (shortfall == refunded)
        return RefuseCommandLine("settle needs one of --accept-shortfall and --surplus-refunded", err);
    if (names.size() != 1)
        return RefuseCommandLine("settle needs one order: its reference or id", err);
    if (const std::string problem = ReasonProblem(act.Reason); !problem.empty())
        return RefuseCommandLine(problem, err);
    const TDifferenceSettling settling =
        shortfall ? TDifferenceSettling::AcceptShortfall : TDifferenceSettling::SurplusRefunded;
    return RunVendorAct(
        act,
        [&](TOrderBook& book) {
            return SettleDifference(book, names.front(), settling, Today(), act.Reason);
        },
        out, err);
}
