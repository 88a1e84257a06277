#include "BookOpening.h"
#include "CommandList.h"
#include "CommandOutput.h"
#include "CustomerExport.h"
#include "CustomerOrders.h"
#include "LineFile.h"
#include "OutboxMessages.h"
#include "PathText.h"

const TCommandSyntax ExportSyntax = {
    "export", "export [--book FILE] [--outbox FOLDER] [--output FILE] (EMAIL|ID)",
    "Writes all the book and the outbox hold on one customer as one JSON document.\n"};

namespace {

// Far more than any message the outbox holds; a bound against a file that grows.
constexpr std::size_t MostMessageBytes = 16 * 1024 * 1024;

struct TExportOptions {
    std::string Book;
    std::string Outbox;
    // Empty for standard output.
    std::string Output;
    std::string Customer;
};

// The messages of the orders, or false after saying which cannot be read.
bool ReadMessages(TOrderBook& book, const std::vector<long long>& orders, const std::string& outbox,
                  std::map<long long, std::vector<TOutboxMessage>>& messages, std::ostream& err)
{
    for (const long long id : orders)
        for (const std::string& path : OrderOutboxFiles(book.Order(id), outbox)) {
            try {
                messages[id].push_back({path, LoadRegularFileBytes(path, MostMessageBytes)});
            } catch (const Exception&) {
                SayFailure(err, path + " cannot be read; nothing was exported");
                return false;
            }
        }
    return true;
}

int ExportCustomer(const TExportOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Read, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    if (const std::string problem = OutputProblem(options.Output); !problem.empty()) {
        SayFailure(err, problem);
        return Failure;
    }
    std::string document;
    try {
        // The orders, their bookings and acts of one moment.
        book->Connection().Execute("BEGIN");
        const std::vector<long long> orders = CustomerOrders(book->Connection(), options.Customer);
        std::map<long long, std::vector<TOutboxMessage>> messages;
        const bool read =
            ReadMessages(*book, orders, OutboxFolder(options.Outbox, options.Book), messages, err);
        if (read && !orders.empty())
            document = CustomerDocument(book->Connection(), options.Customer, orders, messages, Today());
        book->Connection().Execute("COMMIT");
        if (!read)
            return Failure;
        if (orders.empty()) {
            SayFailure(err, options.Customer + " names no order in the book; nothing was exported");
            return Failure;
        }
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
    // It holds what the book holds on the customer, so it is as private as the book.
    if (const std::string problem = WriteDocument(out, options.Output, document); !problem.empty()) {
        SayFailure(err, problem);
        return Failure;
    }
    return Success;
}

} // namespace

int RunExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TExportOptions exported;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", exported.Book),
        ValueOption("outbox", "FOLDER", "value", "where ship wrote the messages, instead of beside the book",
                    exported.Outbox),
        ValueOption("output", "FILE", "file", "the document written to FILE instead", exported.Output),
    };
    if (const auto status = ReadCommandLine(ExportSyntax, options, arguments, names, out, err))
        return *status;
    if (names.size() != 1)
        return RefuseCommandLine("export needs one customer: an e-mail address or an order's id", err);
    exported.Customer = names.front();
    return ExportCustomer(exported, out, err);
}
