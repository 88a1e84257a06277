#include "BookOpening.h"
#include "CommandList.h"
#include "CustomerErasure.h"
#include "CustomerOrders.h"
#include "InvoiceIssue.h"
#include "OutboxMessages.h"
#include "PathText.h"
#include "ProductSettings.h"
#include "ReplaceFile.h"
#include "VendorActCommand.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

const TCommandSyntax EraseSyntax = {
    "erase",
    "erase [--book FILE] [--outbox FOLDER] --reason TEXT (EMAIL|ID)\n       " +
        std::string(ProductSettings::IntakeCommand) + " erase [--book FILE] [--outbox FOLDER] --due",
    "Erases a customer's data from the book and the outbox, keeping what bookkeeping must; --due\n"
    "erases what was kept for a retention period that has ended.\n"};

namespace {

struct TEraseOptions {
    std::string Book;
    std::string Outbox;
    std::string Reason;
    bool Due = false;
    std::string Customer;
};

// Removes the orders' files from the outbox; false after naming one that stays.
bool RemoveOutboxFiles(TOrderBook& book, const std::vector<long long>& orders, const std::string& outbox,
                       std::ostream& err)
{
    bool removed = true;
    for (const long long id : orders)
        for (const std::string& path : OrderOutboxFiles(book.Order(id), outbox))
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                SayFailure(err, path + " cannot be removed: " + std::strerror(errno));
                removed = false;
            }
    return removed;
}

void SayErased(const TErasedOrder& erased, std::ostream& out)
{
    out << erased.Id << " erased";
    if (erased.Extent == TErasureExtent::InvoiceKept)
        out << "; the name and address an invoice shows are kept until " << erased.RetainedUntil
            << ", then erase --due erases them";
    out << "\n";
}

int EraseCustomer(const TEraseOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Change, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    const std::string today = Today();
    std::vector<long long> orders;
    std::vector<TErasedOrder> erased;
    std::string trace;
    try {
        // No ship run writes a message for the customer while the erasure removes them.
        book->HoldForShipRun([&] {
            err << MessagePrefix() << "a ship run on this book is under way; waiting for it to end\n";
        });
        trace = book->ChangeLeavingNoTrace([&](TSqliteDatabase& database) {
            orders = options.Due ? ErasuresDue(database, today) : CustomerOrders(database, options.Customer);
            for (const long long id : orders)
                erased.push_back(
                    EraseOrder(database, id, today, ProductSettings::RetentionYears, options.Reason));
        });
    } catch (const TSqliteError& failure) {
        SayFailure(err, std::string(failure.what()) + "; nothing was erased");
        return Failure;
    }
    if (!trace.empty())
        SayFailure(err, trace + "; erase --due removes it when that command has ended");
    if (orders.empty() && !options.Due) {
        SayFailure(err, options.Customer + " names no order in the book; nothing was erased");
        return Failure;
    }
    const std::string outbox = OutboxFolder(options.Outbox, options.Book);
    // What a ship run killed while writing left holds a customer's message as well.
    RemoveLeftReplacements(outbox, ".eml");
    bool removed = RemoveOutboxFiles(*book, orders, outbox, err);
    const std::string archive = InvoiceArchiveFolder(options.Book);
    for (const TErasedOrder& each : erased)
        for (const std::string& number : each.InvoicesErased)
            if (const std::string path = ArchivedInvoicePath(archive, number);
                ::unlink(path.c_str()) != 0 && errno != ENOENT) {
                SayFailure(err, path + " cannot be removed: " + std::strerror(errno));
                removed = false;
            }
    for (const TErasedOrder& each : erased)
        SayErased(each, out);
    return removed && trace.empty() ? Success : Failure;
}

} // namespace

int RunErase(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TEraseOptions erase;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", erase.Book),
        ValueOption("outbox", "FOLDER", "value", "where ship wrote the messages, instead of beside the book",
                    erase.Outbox),
        ValueOption("reason", "TEXT", "value", "why, as the book records it (the customer's request)",
                    erase.Reason),
        FlagOption("due", "erases what was kept for a retention period that has ended", erase.Due),
    };
    if (const auto status = ReadCommandLine(EraseSyntax, options, arguments, names, out, err))
        return *status;
    if (erase.Due) {
        if (!names.empty())
            return RefuseCommandLine("erase --due names no customer: \"" + names.front() + "\"", err);
        erase.Reason = "retention period ended";
        return EraseCustomer(erase, out, err);
    }
    if (names.size() != 1)
        return RefuseCommandLine("erase needs one customer: an e-mail address or an order's id, or --due",
                                 err);
    if (const std::string problem = ReasonProblem(erase.Reason); !problem.empty())
        return RefuseCommandLine(problem, err);
    erase.Customer = names.front();
    return EraseCustomer(erase, out, err);
}
