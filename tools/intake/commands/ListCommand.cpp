#include "AttentionList.h"
#include "BookOpening.h"
#include "BookRecords.h"
#include "CommandList.h"
#include "CommandOutput.h"
#include "JoinedText.h"

const TCommandSyntax ListSyntax = {
    "list", "list [--book FILE] [--to-ship | --attention] [--json | --xlsx FILE]",
    "Writes the book's orders with their payments and shipping, then the credits that paid no order.\n"};

namespace {

// Amounts as numbers, dates as dates; everything else, references, postcodes, phone numbers,
// order IDs, names and the book's numbers among them, stays text as typed.
// With --attention, why each row needs the vendor comes first.
std::vector<std::string> Columns(bool attention)
{
    std::vector<std::string> columns;
    if (attention)
        columns = {"attention", "shipping-failure"};
    for (const std::string& name : BookColumns(true))
        columns.push_back(name);
    return columns;
}

std::vector<TXlsxColumn> SpreadsheetColumns(bool attention)
{
    std::vector<TXlsxColumn> columns;
    for (const std::string& name : Columns(attention)) {
        TCellKind kind = TCellKind::Text;
        if (name == "total-eur" || name == "total-usd" || name == "paid-eur")
            kind = TCellKind::Amount;
        else if (name == "date" || name == "booking-date" || name == "shipped" || name == "written")
            kind = TCellKind::Date;
        columns.push_back({name, kind});
    }
    return columns;
}

struct TListOptions {
    std::string Book;
    // Only the orders ready to ship.
    bool ToShip = false;
    // Only what needs the vendor, with the reasons.
    bool Attention = false;
    bool Json = false;
    // A spreadsheet file to write instead of records on out; empty for none.
    std::string Spreadsheet;
};

// Every order with its payment and shipping, then the credits that paid no order. It never
// makes a book: a missing one is refused.
int ListBook(const TListOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Read, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    if (const std::string problem = OutputProblem(options.Spreadsheet); !problem.empty()) {
        SayFailure(err, problem);
        return Failure;
    }
    TTableOutput table(out, options.Json ? TRecordWriter::TFormat::JsonLines : TRecordWriter::TFormat::Csv,
                       options.Spreadsheet, SpreadsheetColumns(options.Attention));
    try {
        if (options.Attention)
            ListAttention(*book, [&](const TAttentionRow& row) {
                std::vector<std::string> reasons;
                for (const TAttention reason : row.Reasons)
                    reasons.emplace_back(AttentionName(reason));
                std::vector<std::string> values = {Joined(reasons, ";"), row.ShippingFailure};
                const std::vector<std::string> listed = BookRowValues(row.Row, true);
                values.insert(values.end(), listed.begin(), listed.end());
                table.Write(values);
            });
        else
            book->List(options.ToShip, [&](const TBookRow& row) { table.Write(BookRowValues(row, true)); });
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
    if (const std::string problem = table.Close(); !problem.empty()) {
        SayFailure(err, problem);
        return Failure;
    }
    return Success;
}

} // namespace

int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TListOptions list;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", list.Book),
        FlagOption("to-ship", "only the orders ready to ship", list.ToShip),
        FlagOption("attention", "only what needs the vendor, with the reasons first", list.Attention),
        FlagOption("json", "JSON lines instead of CSV", list.Json),
        ValueOption("xlsx", "FILE", "file", "a spreadsheet written to FILE instead", list.Spreadsheet),
    };
    if (const auto status = ReadCommandLine(ListSyntax, options, arguments, names, out, err))
        return *status;
    if (list.ToShip && list.Attention)
        return RefuseCommandLine("--to-ship and --attention exclude each other", err);
    if (list.Json && !list.Spreadsheet.empty())
        return RefuseCommandLine("--json and --xlsx exclude each other", err);
    if (!names.empty())
        return RefuseCommandLine("list reads no file: \"" + names.front() + "\"", err);
    return ListBook(list, out, err);
}
