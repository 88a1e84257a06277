/*
 * Checks the assign command's words before the book is touched: the first name is the credit's
 * number, the rest are orders with optional amounts. They become shares, which RunVendorAct passes
 * to AssignCredit through the callback, where the checks against the book are made.
 */
#include "AsciiCharacters.h"
#include "BookOpening.h"
#include "Cents.h"
#include "CommandList.h"
#include "VendorActCommand.h"

#include <algorithm>

const TCommandSyntax AssignSyntax = {
    "assign", "assign [--book FILE] --reason TEXT BOOKING (REFERENCE|ID)[=AMOUNT]...",
    "Gives a credit that paid no order (list shows its number as its id) to one order, or splits it.\n"};

int RunAssign(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TVendorActOptions act;
    std::vector<std::string> names;
    const std::vector<TOption> options = VendorActOptions(act);
    if (const auto status = ReadCommandLine(AssignSyntax, options, arguments, names, out, err))
        return *status;
    if (names.size() < 2)
        return RefuseCommandLine("assign needs the credit's number and the orders: BOOKING ORDER[=AMOUNT]...",
                                 err);
    const std::string& number = names.front();
    // Eighteen digits stay below the long long limit of 9223372036854775807, so the later
    // std::stoll cannot overflow, and digits alone rule out a sign.
    if (number.empty() || number.size() > 18 || !std::all_of(number.begin(), number.end(), IsAsciiDigit))
        return RefuseCommandLine(
            "\"" + number + "\" is no booking's number (list shows it as the credit's id)", err);
    if (const std::string problem = ReasonProblem(act.Reason); !problem.empty())
        return RefuseCommandLine(problem, err);
    std::vector<TCreditShare> shares;
    for (auto name = names.begin() + 1; name != names.end(); ++name) {
        // Splits at the last "=": "RF401001=15.00" gives the order RF401001 and the amount 15.00.
        // Without one, substr takes the whole name.
        const std::size_t equals = name->rfind('=');
        TCreditShare share{name->substr(0, equals), std::nullopt};
        if (equals != std::string::npos) {
            share.Cents = ParseCents(name->substr(equals + 1));
            // An empty or unreadable amount is refused here, since a share left without cents
            // would mean the whole credit.
            if (!share.Cents)
                return RefuseCommandLine("\"" + *name + "\" gives no amount after its \"=\", e.g. 15.00",
                                         err);
        } else if (names.size() > 2) {
            return RefuseCommandLine("\"" + *name +
                                         "\": a credit split over several orders needs each one's share, "
                                         "ORDER=AMOUNT",
                                     err);
        }
        shares.push_back(share);
    }
    return RunVendorAct(
        act,
        [&](TOrderBook& book) { return AssignCredit(book, std::stoll(number), shares, Today(), act.Reason); },
        out, err);
}
