#include "VendorActs.h"

#include "BookOpening.h"
#include "NamedOrder.h"
#include "OneLineText.h"
#include "PathText.h"

namespace {

// Ends the transaction that found the order, so that nothing of it is kept.
struct TRefused {
    std::string Reason;
};

} // namespace

std::optional<int> ReadActCommandLine(const TCommandSyntax& syntax, const std::vector<std::string>& arguments,
                                      TActCommandLine& line, std::ostream& out, std::ostream& err)
{
    if (const auto status = ReadCommandLine(syntax, VendorActOptions(line), arguments, line.Names, out, err))
        return status;
    if (const std::string problem = ReasonProblem(line.Reason); !problem.empty())
        return RefuseCommandLine(problem, err);
    return std::nullopt;
}

int RecordOrderActs(const std::string& bookPath, const std::string& name, const std::string& done,
                    const TOrderActs& decide, std::ostream& out, std::ostream& err,
                    const TActsAlongside& alongside)
{
    std::string error;
    // An act names an order, so a missing book is refused rather than made.
    std::unique_ptr<TOrderBook> book = OpenBook(bookPath, TBookUse::Read, error);
    if (book) {
        book.reset();
        book = OpenBook(bookPath, TBookUse::Change, error);
    }
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    std::string reference;
    std::vector<TAct> acts;
    try {
        book->Change([&](TSqliteDatabase& database) {
            const std::optional<TStoredOrder> order = NamedOrder(*book, name, err);
            if (!order)
                throw TRefused{};
            if (const std::string refusal = decide(*order, acts); !refusal.empty())
                throw TRefused{name + ": " + refusal + "; nothing was changed"};
            for (TAct& act : acts) {
                act.Done = done;
                act.OrderId = order->Id;
                act.Id = RecordAct(database, act);
            }
            if (alongside)
                if (const std::string refusal = alongside(database, *order); !refusal.empty())
                    throw TRefused{name + ": " + refusal + "; nothing was changed"};
            reference = order->Reference.empty() ? "" : " " + order->Reference;
        });
    } catch (const TRefused& refused) {
        if (!refused.Reason.empty())
            SayFailure(err, refused.Reason);
        return Failure;
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
    for (const TAct& act : acts)
        out << act.OrderId << reference << " " << ActKindName(act.Kind) << (act.Field.empty() ? "" : " ")
            << act.Field << "\n";
    return Success;
}
