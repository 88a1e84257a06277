#include "BookOpening.h"
#include "CommandList.h"
#include "OrderCorrections.h"
#include "OrderInvoiceDetails.h"
#include "VendorActs.h"

const TCommandSyntax CorrectSyntax = {
    "correct", "correct [--book FILE] --reason TEXT (REFERENCE|ID) KEY=VALUE...",
    "Corrects an order's customer data, each KEY one of\n" + CorrectableKeysText() +
        ";\nthe letter's code stays as read, and list and ship use the corrected values from\n"
        "then on. A shipped order is not shipped again. The invoice's vat-id and currency (EUR, or USD\n"
        "for cash or a cheque) are set until the order has its invoice.\n"};

namespace {

struct TCorrection {
    std::string Key;
    std::string Value;
};

} // namespace

int RunCorrect(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TActCommandLine line;
    if (const auto status = ReadActCommandLine(CorrectSyntax, arguments, line, out, err))
        return *status;
    if (line.Names.size() < 2)
        return RefuseCommandLine("correct needs the order (its reference or id) and KEY=VALUE", err);
    std::vector<TCorrection> corrections;
    for (auto name = line.Names.begin() + 1; name != line.Names.end(); ++name) {
        const std::size_t equals = name->find('=');
        const std::string key = name->substr(0, equals);
        if (equals == std::string::npos || (!IsCorrectableKey(key) && !IsInvoiceDetailKey(key)))
            return RefuseCommandLine(
                "\"" + *name + "\" is no KEY=VALUE of the customer's data: " + CorrectableKeysText(), err);
        corrections.push_back({key, name->substr(equals + 1)});
    }
    return RecordOrderActs(
        line.Book, line.Names.front(), Today(),
        [&](const TStoredOrder& order, std::vector<TAct>& acts) {
            // Each value as the order reads with the corrections before it.
            TOrderRecord corrected = order.Order;
            for (const TCorrection& correction : corrections) {
                std::string value = correction.Value;
                if (IsInvoiceDetailKey(correction.Key)) {
                    TInvoiceDetailValue detail =
                        InvoiceDetailValue(corrected, order.Invoice, correction.Key, correction.Value);
                    if (!detail.Problem.empty())
                        return correction.Key + ": " + detail.Problem;
                    value = std::move(detail.Value);
                } else {
                    if (const std::string problem = CorrectionProblem(corrected, correction.Key, value);
                        !problem.empty())
                        return problem;
                    corrected.Values[OrderKeyIndex(correction.Key)] = value;
                }
                TAct act;
                act.Kind = TActKind::Corrected;
                act.Field = correction.Key;
                act.Value = value;
                act.Reason = line.Reason;
                acts.push_back(act);
            }
            return std::string();
        },
        out, err);
}
