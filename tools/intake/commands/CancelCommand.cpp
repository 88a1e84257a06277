#include "BookOpening.h"
#include "CommandList.h"
#include "CreditNoteMail.h"
#include "InvoiceIssue.h"
#include "InvoiceStanding.h"
#include "OrderShipments.h"
#include "OutboxMessages.h"
#include "PathText.h"
#include "VendorActs.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

const TCommandSyntax CancelSyntax = {
    "cancel", "cancel [--book FILE] --reason TEXT (REFERENCE|ID)",
    "Cancels an order that is not shipped (a duplicate letter, a withdrawn order): it never\n"
    "ships, pays nothing, and what was paid under it is listed as refund-due. An order written\n"
    "with its invoice gets a credit note for all the invoice still stands for.\n"};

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

// The message a ship run wrote and never handed over carries a code the customer is now never
// to get: it goes from the outbox, where only a file that is still exactly that message is
// taken; the book keeps the message itself.
void TakeOutOfOutbox(const TShipment& written, const std::string& name, std::ostream& out)
{
    std::ifstream file(written.MessageFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.is_open() || bytes != written.Message || ::unlink(written.MessageFile.c_str()) != 0)
        return;
    out << name << ": its written message " << ReadablePath(written.MessageFile)
        << " is taken out of the outbox\n";
}

} // namespace

int RunCancel(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TActCommandLine line;
    if (const auto status = ReadActCommandLine(CancelSyntax, arguments, line, out, err))
        return *status;
    if (line.Names.size() != 1)
        return RefuseCommandLine("cancel needs one order: its reference or id", err);
    // The invoice of an order written and not sent is annulled in the cancellation's
    // transaction: its archive copy goes again if that transaction does not commit.
    const std::string archive = InvoiceArchiveFolder(line.Book);
    std::optional<std::pair<TStoredOrder, TIssuedInvoice>> credited;
    std::optional<std::pair<TShipment, std::string>> written;
    const auto creditNote = [&](TSqliteDatabase& database, const TStoredOrder& order) -> std::string {
        if (std::optional<TShipment> shipment = ShipmentOf(database, order.Id);
            shipment && !shipment->MessageFile.empty())
            written.emplace(std::move(*shipment), CreditedOrderName(order.Id, order.Reference));
        const TInvoiceStanding standing = InvoiceStandingOf(database, order.Id);
        if (!standing.Invoice || (standing.Error.empty() && standing.StandingCents <= 0))
            return "";
        const TInvoiceIssue issue =
            IssueCreditNote(database, order, standing.StandingCents, Today(), archive);
        if (!issue.RunError.empty())
            return issue.RunError;
        if (!issue.OrderError.empty())
            return "its invoice is not credited: " + issue.OrderError;
        credited.emplace(order, *issue.Invoice);
        return "";
    };
    const int status = RecordOrderActs(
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
        out, err, creditNote);
    if (status == Success && written)
        TakeOutOfOutbox(written->first, written->second, out);
    if (!credited)
        return status;
    const auto& [order, note] = *credited;
    if (status != Success) {
        DiscardArchivedInvoice(archive, note);
        return status;
    }
    return DeliverAndSayCreditNote(CreditedOrderName(order.Id, order.Reference), order, note,
                                   OutboxFolder("", line.Book), archive, out, err)
               ? Success
               : Failure;
}
