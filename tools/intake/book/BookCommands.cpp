#include "BookCommands.h"

#include "BookFile.h"
#include "PathText.h"
#include "PaymentMatching.h"
#include "ProductSettings.h"
#include "RecordWriter.h"
#include "RegularFile.h"
#include "RunStatements.h"
#include "XlsxTable.h"

#include <cerrno>
#include <ctime>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;

} // namespace

std::string BookPathOrDefault(const std::string& chosenPath)
{
    return chosenPath.empty() ? DefaultBookPath() : chosenPath;
}

std::unique_ptr<TOrderBook> OpenBook(const std::string& chosenPath, TBookUse use, std::string& error)
{
    const std::string path = BookPathOrDefault(chosenPath);
    if (path.empty()) {
        error =
            "neither XDG_DATA_HOME nor HOME names a folder for the order book; choose one with --book FILE";
        return nullptr;
    }
    struct stat status {};
    const bool missing = ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
    if (missing && use == TBookUse::Read) {
        error = "no order book at " + path + "; add or pay makes one";
        return nullptr;
    }
    // SQLite would open a pipe or a device as well and fail on it without naming it.
    if (!missing)
        if (const std::string problem = RegularFileProblem(path); !problem.empty()) {
            error = path + ": " + problem;
            return nullptr;
        }
    // list reads a book its user may only read, and makes nothing.
    if (use == TBookUse::Change)
        error = PrepareBookFile(path);
    if (!error.empty())
        return nullptr;
    try {
        return std::make_unique<TOrderBook>(path, use);
    } catch (const TSqliteError& failure) {
        error = failure.what();
        return nullptr;
    }
}

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

int RunPay(const std::string& bookPath, const std::vector<std::string>& statements, std::ostream& err)
{
    // The statements are read before the book is opened, so that a refused run makes no book.
    TPaymentMatcher matcher;
    std::vector<std::string> messages;
    const bool usable = ReadRunStatements(statements, ProductSettings::Iban, matcher, messages);
    for (const std::string& message : messages)
        err << ReadablePath(message) << "\n";
    if (!usable) {
        err << "belmoth-intake: nothing was taken into the book\n";
        return Failure;
    }
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(bookPath, TBookUse::Change, error);
    if (!book) {
        err << "belmoth-intake: " << ReadablePath(error) << "\n";
        return Failure;
    }
    try {
        const TBookedEntries booked = book->AddBookings(matcher.Added(), Today());
        // An entry repeated within the run is known as well as one the book held before.
        err << "entries: " << booked.Added << " added, " << booked.Known + matcher.Repeated() << " known\n";
    } catch (const TSqliteError& failure) {
        err << "belmoth-intake: " << ReadablePath(failure.what()) << "\n";
        return Failure;
    }
    return Success;
}

std::vector<std::string> BookColumns(bool withPayment)
{
    std::vector<std::string> columns = {"id", "source"};
    columns.insert(columns.end(), OrderKeys.begin(), OrderKeys.end());
    columns.push_back("check");
    if (withPayment)
        columns.insert(columns.end(), {"payment-status", "paid-eur", "booking-date", "debtor", "remittance",
                                       "shipped", "unconfirmed-mail"});
    return columns;
}

std::vector<std::string> BookRowValues(const TBookRow& row, bool withPayment)
{
    std::vector<std::string> values = {row.Id, row.Source};
    values.insert(values.end(), row.Order.Values.begin(), row.Order.Values.end());
    values.push_back(row.Check ? row.Check->Text() : "");
    if (withPayment)
        values.insert(values.end(),
                      {std::string(PaymentStatusText(row.PaymentStatus)), row.PaidEuro, row.BookingDate,
                       row.Debtor, row.Remittance, row.Shipped, row.UnconfirmedMail});
    return values;
}

namespace {

// Amounts as numbers, dates as dates; everything else, references, postcodes, phone numbers,
// order IDs, names and the book's numbers among them, stays text as typed.
std::vector<TXlsxColumn> SpreadsheetColumns()
{
    std::vector<TXlsxColumn> columns;
    for (const std::string& name : BookColumns(true)) {
        TCellKind kind = TCellKind::Text;
        if (name == "total-eur" || name == "total-usd" || name == "paid-eur")
            kind = TCellKind::Amount;
        else if (name == "date" || name == "booking-date" || name == "shipped")
            kind = TCellKind::Date;
        columns.push_back({name, kind});
    }
    return columns;
}

} // namespace

int RunList(const std::string& bookPath, const TListOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(bookPath, TBookUse::Read, error);
    if (!book) {
        err << "belmoth-intake: " << ReadablePath(error) << "\n";
        return Failure;
    }
    if (!options.Spreadsheet.empty())
        if (const std::string problem = OutputFileProblem(options.Spreadsheet); !problem.empty()) {
            err << "belmoth-intake: " << ReadablePath(options.Spreadsheet) << ": " << problem << "\n";
            return Failure;
        }
    std::optional<TRecordWriter> records;
    std::optional<TXlsxTableWriter> spreadsheet;
    if (options.Spreadsheet.empty())
        records.emplace(out, options.Json ? TRecordWriter::TFormat::JsonLines : TRecordWriter::TFormat::Csv,
                        BookColumns(true));
    else
        spreadsheet.emplace(options.Spreadsheet, SpreadsheetColumns());
    try {
        book->List(options.ToShip, [&](const TBookRow& row) {
            if (records)
                records->Write(BookRowValues(row, true));
            else
                spreadsheet->AddRow(BookRowValues(row, true));
        });
    } catch (const TSqliteError& failure) {
        err << "belmoth-intake: " << ReadablePath(failure.what()) << "\n";
        return Failure;
    }
    if (spreadsheet)
        if (const std::string reason = spreadsheet->Close(); !reason.empty())
            error = options.Spreadsheet + ": " + reason;
    if (!error.empty()) {
        err << "belmoth-intake: " << ReadablePath(error) << "\n";
        return Failure;
    }
    return Success;
}
