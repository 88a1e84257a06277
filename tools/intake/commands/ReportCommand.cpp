#include "BookOpening.h"
#include "BookedInEuros.h"
#include "CalendarDay.h"
#include "Cents.h"
#include "CommandList.h"
#include "CommandOutput.h"
#include "IssuedInvoiceFigures.h"
#include "OrderActs.h"
#include "OrderInvoices.h"
#include "ReplaceFile.h"
#include "SaleBookings.h"
#include "UsdPerEurOption.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>

const TCommandSyntax ReportSyntax = {
    "report",
    "report --month YYYY-MM [--book FILE] (--xlsx FILE | --csv | --datev FILE [--usd-per-eur RATE])",
    "Writes the month's figures for the accountant: every invoice and credit note by rate, the sums per\n"
    "rate and per country (and per country for the quarter to date, as the one-stop shop's return asks),\n"
    "the payments received, and the invoices still open at the month's end. --datev writes the month's\n"
    "invoices, credit notes and payments as the tax adviser's booking batch instead.\n"};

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

std::size_t ColumnIndex(std::string_view name)
{
    const auto column = std::ranges::find(ReportColumns, name, &TXlsxColumn::Name);
    return static_cast<std::size_t>(column - ReportColumns.begin());
}

struct TReportOptions {
    std::string Month;
    std::string Book;
    std::string Spreadsheet;
    bool Csv = false;
    std::string BookingBatch;
    // For the booking batch's invoices in dollars that state no euros.
    std::optional<TUsdPerEur> UsdPerEur;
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
            // One of the quarter's earlier months counts in its figures too: none is left out
            // unsaid.
            if (!figures) {
                unreadable = invoice.Number;
                return;
            }
            // The one-stop shop's return is made in euros: an invoice in dollars counts at the VAT
            // in euros it states, one without VAT stays in its currency.
            const std::optional<std::vector<TIssuedRateFigures>> euros = RateFiguresInEuros(*figures);
            for (const TIssuedRateFigures& rate : euros.value_or(figures->Rates))
                AddTo(quarter, figures->BuyerCountry, euros ? "EUR" : figures->Currency, rate, invoice.Kind);
            if (!inMonth)
                return;
            for (const TIssuedRateFigures& rate : figures->Rates) {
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

// An amount the report writes, "35.00" or "-35.00", in cents.
std::optional<long long> SignedCents(const std::string& text)
{
    const bool negative = text.starts_with('-');
    const std::optional<long long> cents = ParseCents(negative ? text.substr(1) : text);
    return cents && negative ? -*cents : cents;
}

// The month's bookings for the tax adviser: the invoices and credit notes from the XML they
// were issued with, the payments as the report counts them, so that both add up alike.
class TMonthBookingBatch {
public:
    TMonthBookingBatch(std::string first, std::string last, std::optional<TUsdPerEur> usdPerEur)
        : First(std::move(first)), Last(std::move(last)), UsdPerEur(usdPerEur),
          Vendor(VendorTaxSettingsOfProduct()), Settings(DatevSettingsOfProduct())
    {
    }

    // Empty on success, else why an invoice cannot be booked.
    std::string AddIssued(TSqliteDatabase& database)
    {
        std::string problem;
        ForEachIssued(database, First, Last, [&](const TIssuedInvoice& invoice) {
            if (!problem.empty())
                return;
            const std::optional<TIssuedInvoiceFigures> figures = ReadIssuedInvoiceFigures(invoice.Xml);
            if (!figures)
                problem = "invoice " + invoice.Number + ": its XML in the book cannot be read";
            else if (const std::optional<TIssuedInvoiceFigures> inEuros = BookedInEuros(*figures, UsdPerEur);
                     !inEuros)
                problem = "invoice " + invoice.Number + " is in " + figures->Currency +
                          " and states no euros: give the month's rate with --usd-per-eur RATE";
            else
                for (TAccountBooking& booking :
                     SaleBookings(invoice.Number, invoice.Issued, *inEuros, Vendor, Settings, MissingKeys))
                    Bookings.push_back(std::move(booking));
        });
        return problem;
    }

    // Takes the report's payments; its other rows are figures the invoices' bookings hold.
    void AddReportRow(const std::vector<std::string>& values)
    {
        if (values[ColumnIndex("section")] != "payment")
            return;
        const TPaymentWay way = values[ColumnIndex("kind")] == "cash" ? TPaymentWay::Cash : TPaymentWay::Bank;
        Bookings.push_back(PaymentBooking(way, SignedCents(values[ColumnIndex("paid")]).value_or(0),
                                          values[ColumnIndex("date")], values[ColumnIndex("number")],
                                          values[ColumnIndex("customer")], Settings, MissingKeys));
    }

    // The batch's text; empty, the problem naming the vendor file's missing keys, when it lacks
    // what the batch needs.
    std::string Text(std::string& problem)
    {
        const std::string created = QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz").toStdString();
        const std::optional<TBookingBatchHeader> header =
            BatchHeader(Settings, First, Last, created, MissingKeys);
        if (!MissingKeys.empty()) {
            std::string keys;
            for (const std::string& key : MissingKeys)
                keys += (keys.empty() ? "" : ", ") + key;
            problem = "not written: the vendor file has no " + keys + ", which the tax adviser gives";
            return "";
        }
        return BookingBatchText(*header, Bookings);
    }

private:
    std::string First;
    std::string Last;
    std::optional<TUsdPerEur> UsdPerEur;
    TVendorTaxSettings Vendor;
    TDatevSettings Settings;
    std::vector<TAccountBooking> Bookings;
    std::set<std::string> MissingKeys;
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
    for (const std::string& file : {options.Spreadsheet, options.BookingBatch})
        if (const std::string problem = OutputProblem(file); !problem.empty()) {
            SayFailure(err, problem);
            return Failure;
        }
    std::optional<TTableOutput> table;
    std::optional<TMonthBookingBatch> batch;
    if (options.BookingBatch.empty())
        table.emplace(out, TRecordWriter::TFormat::Csv, options.Spreadsheet, ReportColumns);
    else
        batch.emplace(days->first, days->second, options.UsdPerEur);
    const std::function<void(const std::vector<std::string>&)> write =
        [&](const std::vector<std::string>& values) {
            if (table)
                table->Write(values);
            else
                batch->AddReportRow(values);
        };
    try {
        book->ReadAtOneMoment([&] {
            if (batch)
                error = batch->AddIssued(book->Connection());
            if (!error.empty())
                return;
            TMonthReport report(*book, options.Month, days->first, days->second, write);
            if (const std::string number = report.Run(); !number.empty())
                error = "invoice " + number + ": its XML in the book cannot be read";
        });
    } catch (const TSqliteError& failure) {
        error = failure.what();
    }
    if (table && error.empty())
        error = table->Close();
    if (batch && error.empty()) {
        const std::string text = batch->Text(error);
        if (!error.empty())
            error = options.BookingBatch + ": " + error;
        // The batch names the customers: for its owner's eyes alone, as the book is.
        else if (const int failed = ReplaceFile(options.BookingBatch, text, 0600); failed != 0)
            error = options.BookingBatch + ": " + std::strerror(failed);
    }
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
    std::string rate;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("month", "YYYY-MM", "month", "the month to report", report.Month),
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", report.Book),
        ValueOption("xlsx", "FILE", "file", "a spreadsheet written to FILE", report.Spreadsheet),
        FlagOption("csv", "CSV on standard output", report.Csv),
        ValueOption("datev", "FILE", "file", "the booking batch for the tax adviser written to FILE",
                    report.BookingBatch),
        ValueOption("usd-per-eur", "RATE", "value",
                    "the month's US dollars for one euro, for the batch's invoices in dollars", rate),
    };
    if (const auto status = ReadCommandLine(ReportSyntax, options, arguments, names, out, err))
        return *status;
    if (!names.empty())
        return RefuseCommandLine("report reads no file: \"" + names.front() + "\"", err);
    if (report.Month.empty())
        return RefuseCommandLine("report needs --month YYYY-MM", err);
    if (!MonthDays(report.Month))
        return RefuseCommandLine("--month \"" + report.Month + "\" is no month written YYYY-MM", err);
    if (report.Csv + !report.Spreadsheet.empty() + !report.BookingBatch.empty() != 1)
        return RefuseCommandLine("report writes one of --xlsx FILE, --csv and --datev FILE", err);
    if (!rate.empty() && report.BookingBatch.empty())
        return RefuseCommandLine("--usd-per-eur is for the booking batch: --datev FILE", err);
    if (const std::optional<int> status = ReadUsdPerEurOption(rate, report.UsdPerEur, err))
        return *status;
    return WriteReport(report, out, err);
}
