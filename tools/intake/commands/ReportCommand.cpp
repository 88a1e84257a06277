#include "BookOpening.h"
#include "CalendarDay.h"
#include "Cents.h"
#include "CommandList.h"
#include "CommandOutput.h"
#include "IssuedInvoiceFigures.h"
#include "OrderActs.h"
#include "OrderInvoices.h"

#include <map>
#include <optional>
#include <tuple>

const TCommandSyntax ReportSyntax = {
    "report", "report --month YYYY-MM [--book FILE] (--xlsx FILE | --csv)",
    "Writes the month's figures for the accountant: every invoice and credit note by rate, the sums per\n"
    "rate and per country (and per country for the quarter to date, as the one-stop shop's return asks),\n"
    "the payments received, and the invoices still open at the month's end.\n"};

namespace {

// One table, its sections told apart by the first column, so that the spreadsheet's filter
// picks a section and every amount stays a number.
const std::vector<TXlsxColumn> ReportColumns = {
    {"section", TCellKind::Text}, {"number", TCellKind::Text},   {"kind", TCellKind::Text},
    {"date", TCellKind::Date},    {"order", TCellKind::Text},    {"customer", TCellKind::Text},
    {"country", TCellKind::Text}, {"currency", TCellKind::Text}, {"rate", TCellKind::Text},
    {"net", TCellKind::Amount},   {"vat", TCellKind::Amount},    {"gross", TCellKind::Amount},
    {"paid", TCellKind::Amount},  {"open", TCellKind::Amount},
};

struct TReportOptions {
    std::string Month;
    std::string Book;
    std::string Spreadsheet;
    bool Csv = false;
};

// The month's first and last day; nothing for text that is no month written "2026-12".
std::optional<std::pair<std::string, std::string>> MonthDays(const std::string& month)
{
    if (month.size() != 7 || !DayNumber(month + "-01"))
        return std::nullopt;
    for (const char* last : {"31", "30", "29", "28"})
        if (DayNumber(month + "-" + last))
            return std::pair{month + "-01", month + "-" + last};
    return std::nullopt;
}

std::string QuarterStart(const std::string& month)
{
    const int number = std::stoi(month.substr(5, 2));
    const int first = (number - 1) / 3 * 3 + 1;
    return month.substr(0, 5) + (first < 10 ? "0" : "") + std::to_string(first) + "-01";
}

std::string KindText(TIssuedKind kind)
{
    return kind == TIssuedKind::Invoice ? "invoice" : "credit-note";
}

// A credit note gives money back: its amounts count against the month's.
long long Signed(TIssuedKind kind, long long cents)
{
    return kind == TIssuedKind::CreditNote ? -cents : cents;
}

struct TSums {
    long long Net = 0;
    long long Vat = 0;
};

// Sums by (country, currency, rate); the country empty for the sums per rate alone.
using TSumTable = std::map<std::tuple<std::string, std::string, std::string>, TSums>;

void AddTo(TSumTable& table, const std::string& country, const std::string& currency,
           const TIssuedRateFigures& rate, TIssuedKind kind)
{
    TSums& sums = table[{country, currency, rate.Rate}];
    sums.Net += Signed(kind, rate.NetCents);
    sums.Vat += Signed(kind, rate.VatCents);
}

class TMonthReport {
public:
    TMonthReport(TOrderBook& book, const std::string& month, std::string first, std::string last,
                 const std::function<void(const std::vector<std::string>&)>& write)
        : Book(book), Month(month), First(std::move(first)), Last(std::move(last)), Write(write)
    {
    }

    // Empty on success, else the number of an invoice the book holds that cannot be read.
    std::string Run()
    {
        TSqliteDatabase& database = Book.Connection();
        TSumTable byRate;
        TSumTable byCountry;
        TSumTable quarter;
        std::string unreadable;
        // One reading from the quarter's first day: the month's invoices count in its sums too.
        ForEachIssued(database, QuarterStart(Month), Last, [&](const TIssuedInvoice& invoice) {
            const bool inMonth = invoice.Issued >= First;
            const std::optional<TIssuedInvoiceFigures> figures = ReadIssuedInvoiceFigures(invoice.Xml);
            if (!figures) {
                if (inMonth)
                    unreadable = invoice.Number;
                return;
            }
            for (const TIssuedRateFigures& rate : figures->Rates) {
                AddTo(quarter, figures->BuyerCountry, figures->Currency, rate, invoice.Kind);
                if (!inMonth)
                    continue;
                const long long net = Signed(invoice.Kind, rate.NetCents);
                const long long vat = Signed(invoice.Kind, rate.VatCents);
                Write({"invoice", invoice.Number, KindText(invoice.Kind), invoice.Issued,
                       std::to_string(invoice.OrderId), figures->BuyerName, figures->BuyerCountry,
                       figures->Currency, rate.Rate, CentsText(net), CentsText(vat), CentsText(net + vat), "",
                       ""});
                AddTo(byRate, "", figures->Currency, rate, invoice.Kind);
                AddTo(byCountry, figures->BuyerCountry, figures->Currency, rate, invoice.Kind);
            }
        });
        if (!unreadable.empty())
            return unreadable;
        WriteSums("rate-sum", byRate);
        WriteSums("country-sum", byCountry);
        WriteSums("quarter-country-sum", quarter);
        WritePaymentsAndOpenItems(database);
        return "";
    }

private:
    void WriteSums(const std::string& section, const TSumTable& table)
    {
        for (const auto& [key, sums] : table) {
            const auto& [country, currency, rate] = key;
            Write({section, "", "", "", "", "", country, currency, rate, CentsText(sums.Net),
                   CentsText(sums.Vat), CentsText(sums.Net + sums.Vat), "", ""});
        }
    }

    bool InMonth(const std::string& day) const { return !day.empty() && day >= First && day <= Last; }

    // The day the money of an order paid inside its letter counted, by the vendor's word.
    static std::optional<TAct> EnvelopeConfirmation(TSqliteDatabase& database, long long orderId)
    {
        for (const TAct& act : ActsOfOrder(database, orderId))
            if (act.Kind == TActKind::CashCounted || act.Kind == TActKind::ChequeCleared)
                return act;
        return std::nullopt;
    }

    void WritePaymentsAndOpenItems(TSqliteDatabase& database)
    {
        std::vector<std::vector<std::string>> openItems;
        Book.List(false, [&](const TBookRow& row) {
            if (!row.Check)
                return;
            const long long id = std::stoll(row.Id);
            const std::string name = row.Order.Value("first-name") + " " + row.Order.Value("last-name");
            std::string paidOn = row.BookingDate;
            if (!row.PaidEuro.empty() && InMonth(row.BookingDate))
                Write({"payment", row.Invoice, "bank", row.BookingDate, row.Id, row.Debtor, "", "EUR", "", "",
                       "", "", row.PaidEuro, ""});
            else if (row.BookingDate.empty())
                if (const std::optional<TAct> act = EnvelopeConfirmation(database, id)) {
                    paidOn = act->Done;
                    if (InMonth(act->Done))
                        Write({"payment", row.Invoice, act->Kind == TActKind::CashCounted ? "cash" : "cheque",
                               act->Done, row.Id, name, "", "EUR", "", "", "", "", row.PaidEuro, ""});
                }
            // An order paid in full by the month's end and given nothing back leaves nothing open,
            // and its invoice need not be read.
            const bool paidInFull = row.PaymentStatus == TPaymentStatus::Paid && row.TakenBackCents == 0 &&
                                    !paidOn.empty() && paidOn <= Last;
            if (row.Invoice.empty() || paidInFull)
                return;
            const std::optional<TIssuedInvoice> invoice = InvoiceOfOrder(database, id);
            if (!invoice || invoice->Issued > Last)
                return;
            const std::optional<TIssuedInvoiceFigures> figures = ReadIssuedInvoiceFigures(invoice->Xml);
            if (!figures)
                return;
            const long long paid = !paidOn.empty() && paidOn <= Last ? row.CountedCents.value_or(0) : 0;
            const long long due = figures->GrossCents - CreditedCents(database, id) - paid;
            if (due > 0)
                openItems.push_back({"open", invoice->Number, "invoice", invoice->Issued, row.Id,
                                     figures->BuyerName, figures->BuyerCountry, figures->Currency, "", "", "",
                                     CentsText(figures->GrossCents), CentsText(paid), CentsText(due)});
        });
        for (const std::vector<std::string>& item : openItems)
            Write(item);
    }

    // What the order's credit notes issued by the month's end gave back.
    long long CreditedCents(TSqliteDatabase& database, long long orderId) const
    {
        long long credited = 0;
        for (const TIssuedInvoice& note : CreditNotesOfOrder(database, orderId))
            if (note.Issued <= Last)
                if (const std::optional<TIssuedInvoiceFigures> figures = ReadIssuedInvoiceFigures(note.Xml))
                    credited += figures->GrossCents;
        return credited;
    }

    TOrderBook& Book;
    std::string Month;
    std::string First;
    std::string Last;
    const std::function<void(const std::vector<std::string>&)>& Write;
};

int WriteReport(const TReportOptions& options, std::ostream& out, std::ostream& err)
{
    const auto days = MonthDays(options.Month);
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
    TTableOutput table(out, TRecordWriter::TFormat::Csv, options.Spreadsheet, ReportColumns);
    const std::function<void(const std::vector<std::string>&)> write =
        [&](const std::vector<std::string>& values) { table.Write(values); };
    try {
        book->ReadAtOneMoment([&] {
            TMonthReport report(*book, options.Month, days->first, days->second, write);
            if (const std::string number = report.Run(); !number.empty())
                error = "invoice " + number + ": its XML in the book cannot be read";
        });
    } catch (const TSqliteError& failure) {
        error = failure.what();
    }
    if (error.empty())
        error = table.Close();
    if (!error.empty()) {
        SayFailure(err, error);
        return Failure;
    }
    return Success;
}

} // namespace

int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TReportOptions report;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("month", "YYYY-MM", "month", "the month to report", report.Month),
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", report.Book),
        ValueOption("xlsx", "FILE", "file", "a spreadsheet written to FILE", report.Spreadsheet),
        FlagOption("csv", "CSV on standard output", report.Csv),
    };
    if (const auto status = ReadCommandLine(ReportSyntax, options, arguments, names, out, err))
        return *status;
    if (!names.empty())
        return RefuseCommandLine("report reads no file: \"" + names.front() + "\"", err);
    if (report.Month.empty())
        return RefuseCommandLine("report needs --month YYYY-MM", err);
    if (!MonthDays(report.Month))
        return RefuseCommandLine("--month \"" + report.Month + "\" is no month written YYYY-MM", err);
    if (report.Csv == !report.Spreadsheet.empty())
        return RefuseCommandLine("report writes either --xlsx FILE or --csv", err);
    return WriteReport(report, out, err);
}
