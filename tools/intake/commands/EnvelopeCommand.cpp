#include "BookOpening.h"
#include "Cents.h"
#include "CommandList.h"
#include "VendorActCommand.h"

const TCommandSyntax EnvelopeSyntax = {
    "envelope",
    "envelope [--book FILE] (--cash AMOUNT | --cheque-cleared | --refused)\n"
    "                           --reason TEXT (REFERENCE|ID)",
    "Records what came in the envelope of an order paid inside its letter; it ships once confirmed.\n"};

namespace {

// More than any envelope holds: a slip of the keyboard, not cash.
constexpr long long MaxCashCents = 100'000'000;

} // namespace

int RunEnvelope(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TVendorActOptions act;
    std::string cash;
    bool cleared = false;
    bool refused = false;
    std::vector<std::string> names;
    std::vector<TOption> options = VendorActOptions(act);
    options.push_back(ValueOption("cash", "AMOUNT", "value", "the cash counted in it, e.g. 35.00", cash));
    options.push_back(FlagOption("cheque-cleared", "the cheque in it was cleared", cleared));
    options.push_back(FlagOption("refused", "nothing was enclosed, or the cheque bounced", refused));
    if (const auto status = ReadCommandLine(EnvelopeSyntax, options, arguments, names, out, err))
        return *status;
    if ((cash.empty() ? 0 : 1) + (cleared ? 1 : 0) + (refused ? 1 : 0) != 1)
        return RefuseCommandLine("envelope needs one of --cash AMOUNT, --cheque-cleared and --refused", err);
    if (names.size() != 1)
        return RefuseCommandLine("envelope needs one order: its reference or id", err);
    if (const std::string problem = ReasonProblem(act.Reason); !problem.empty())
        return RefuseCommandLine(problem, err);
    const std::optional<long long> counted = cash.empty() ? std::optional<long long>(0) : ParseCents(cash);
    if (!counted || (!cash.empty() && (*counted <= 0 || *counted > MaxCashCents)))
        return RefuseCommandLine("--cash needs an amount above 0.00 and at most " + CentsText(MaxCashCents) +
                                     ", e.g. 35.00: \"" + cash + "\"",
                                 err);
    const TEnvelopeWord word = refused   ? TEnvelopeWord::Refused
                               : cleared ? TEnvelopeWord::ChequeCleared
                                         : TEnvelopeWord::CashCounted;
    return RunVendorAct(
        act,
        [&](TOrderBook& book) {
            return ConfirmEnvelope(book, names.front(), word, *counted, Today(), act.Reason);
        },
        out, err);
}
