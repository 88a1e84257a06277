// A year of one vendor's post in the order book: pay taking a statement of as many credits as
// there are orders, pay taking a refund into the paid book (which looks for shipped orders
// it takes money back from), list writing the book as a spreadsheet, and ship --all --send
// shipping (and so invoicing) every order, each run as the vendor runs belmoth-intake. A book of
// many years, half of it paid, for what reads the whole book each run: list --attention and
// remind; a book of many months' invoices for the month's report. The floor beside them is
// the same number of rows inserted in one transaction by the sqlite3 command-line tool. The peak memory of
// each run shows whether it grows with the number of orders.
#include "CreditorReference.h"
#include "OrderBook.h"
#include "OrderInvoices.h"
#include "ProductSettings.h"
#include "ProgramRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The tool that is measured: the one built beside, or another build of it named by
// BELMOTH_INTAKE_PROGRAM, to set two builds side by side.
std::string Intake()
{
    const char* other = std::getenv("BELMOTH_INTAKE_PROGRAM");
    return other != nullptr && *other != 0 ? other : BELMOTH_INTAKE_PROGRAM;
}

std::string Reference(int customer)
{
    return CreditorReference(1000000 + static_cast<std::uint64_t>(customer));
}

// With comments, every tenth customer writes to the vendor, which puts a paid order on the
// attention list.
std::string Code(int customer, bool comments = false)
{
    return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: 3\ntotal-eur: 35.00\ntotal-usd: 34.85\n"
           "payment: wire-transfer\ndelivery: email\norder-id: T" +
           std::to_string(customer) + "\nreference: " + Reference(customer) +
           "\nlanguage: de\ndate: 2024-05-17\nfirst-name: Ay\xc5\x9f"
           "e\nlast-name: M\xc3\xbcller " +
           std::to_string(customer) +
           "\naddress: Hauptstr. 1\nzip: 02826\ncity: G\xc3\xb6rlitz\nstate: \ncountry: Deutschland\n"
           "email: customer@example.org\nphone: +49 3581 1\nfax: \ncomments: " +
           std::string(comments && customer % 10 == 0 ? "Bitte mit Rechnung" : "") + "\ninfo: ";
}

// A month's statement of the vendor's account holding one credit for every order (for every
// other one with a stride of 2), or one refund of the first order's payment.
std::string Statement(int credits, bool refund = false, int stride = 1)
{
    if (refund)
        credits = 1;
    std::string xml =
        "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">"
        "<BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Id>1</Id><Acct><Id><IBAN>" +
        std::string(ProductSettings::Iban) + "</IBAN></Id></Acct>";
    for (int i = 0; i < credits; i += stride)
        xml += std::string("<Ntry><Amt Ccy=\"EUR\">35.00</Amt><CdtDbtInd>") + (refund ? "DBIT" : "CRDT") +
               "</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
               "<BookgDt><Dt>2024-05-21</Dt></BookgDt><AcctSvcrRef>" +
               (refund ? "R-" : "S-") + std::to_string(i) +
               "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>A Customer</Nm></Pty></Dbtr>"
               "</RltdPties><RmtInf><Ustrd>" +
               Reference(i) + " Belmoth</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
    return xml + "</Stmt></BkToCstmrStmt></Document>";
}

struct TYear {
    std::filesystem::path Folder;
    std::string Orders;
    std::string OrdersPaid;
    std::string StatementFile;
    std::string RefundFile;
    std::string InsertScript;
};

// Files written by a child process: a child's peak memory counts the pages of the process it
// was forked from, so the benchmark itself stays as small as it starts.
void WriteInChild(const std::function<void()>& write, const std::string& what)
{
    const pid_t writer = fork();
    if (writer == 0) {
        write();
        _exit(0);
    }
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(what + " could not be written");
}

// The files of a year.
void WriteYear(const TYear& year, int orders)
{
    std::ofstream(year.StatementFile) << Statement(orders);
    std::ofstream(year.RefundFile) << Statement(orders, true);
    std::vector<TLetter> letters;
    for (int i = 0; i < orders; ++i)
        letters.push_back({"post.pdf#" + std::to_string(i + 1), Code(i)});
    for (const std::string& book : {year.Orders, year.OrdersPaid}) {
        std::ofstream(book).close();
        TOrderBook(book, TBookUse::Change).AddLetters(letters, "2024-05-21");
    }
    RunProgram({Intake(), "pay", "--book", year.OrdersPaid, year.StatementFile});
    std::ofstream script(year.InsertScript);
    script << "CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, reference TEXT, cents INTEGER, "
              "remittance TEXT);\nBEGIN;\n";
    for (int i = 0; i < orders; ++i)
        script << "INSERT INTO rows (reference, cents, remittance) VALUES ('" << Reference(i) << "', 3500, '"
               << Reference(i) << " Belmoth');\n";
    script << "COMMIT;\n";
}

// A book of the orders alone, the same book with the statement taken, the statement, and
// the floor's script.
TYear MakeYear(int orders)
{
    TYear year;
    year.Folder = std::filesystem::temp_directory_path() / ("belmoth-book-bench-" + std::to_string(orders));
    std::filesystem::remove_all(year.Folder);
    std::filesystem::create_directories(year.Folder);
    year.Orders = (year.Folder / "orders.sqlite").string();
    year.OrdersPaid = (year.Folder / "paid.sqlite").string();
    year.StatementFile = (year.Folder / "statement.xml").string();
    year.RefundFile = (year.Folder / "refund.xml").string();
    year.InsertScript = (year.Folder / "insert.sql").string();
    WriteInChild([&] { WriteYear(year, orders); }, "the year's files");
    return year;
}

void Report(benchmark::State& state, long peakKilobytes)
{
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / 1024;
}

// Each run takes the statement into a fresh copy of the book of orders.
void BookPay(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string book = (year.Folder / "run.sqlite").string();
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(year.Orders, book, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        peak =
            std::max(peak, RunProgram({Intake(), "pay", "--book", book, year.StatementFile}).PeakKilobytes);
    }
    Report(state, peak);
    std::filesystem::remove_all(year.Folder);
}

// Each run takes the refund into a fresh copy of the paid book.
void BookPayRefund(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string book = (year.Folder / "run.sqlite").string();
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(year.OrdersPaid, book, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        peak = std::max(peak, RunProgram({Intake(), "pay", "--book", book, year.RefundFile}).PeakKilobytes);
    }
    Report(state, peak);
    std::filesystem::remove_all(year.Folder);
}

void BookListSpreadsheet(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string spreadsheet = (year.Folder / "book.xlsx").string();
    long peak = 0;
    for (auto _ : state)
        peak = std::max(
            peak,
            RunProgram({Intake(), "list", "--book", year.OrdersPaid, "--xlsx", spreadsheet}).PeakKilobytes);
    Report(state, peak);
    std::filesystem::remove_all(year.Folder);
}

// A book of many years: every order's letter, every other one paid by one statement, the
// rest wire transfers unpaid long after their letters, so that each is due a reminder.
struct TYears {
    std::filesystem::path Folder;
    std::string Book;

    ~TYears() { std::filesystem::remove_all(Folder); }
};

// Made once for every repetition of the benchmarks that read it.
const TYears& Years(int orders)
{
    static std::map<int, TYears> made;
    if (const auto known = made.find(orders); known != made.end())
        return known->second;
    TYears& years = made[orders];
    years.Folder = std::filesystem::temp_directory_path() / ("belmoth-years-bench-" + std::to_string(orders));
    std::filesystem::remove_all(years.Folder);
    std::filesystem::create_directories(years.Folder);
    years.Book = (years.Folder / "book.sqlite").string();
    const std::string statement = (years.Folder / "statement.xml").string();
    WriteInChild(
        [&] {
            std::ofstream(statement) << Statement(orders, false, 2);
            std::vector<TLetter> letters;
            for (int i = 0; i < orders; ++i)
                letters.push_back({"post.pdf#" + std::to_string(i + 1), Code(i, true)});
            std::ofstream(years.Book).close();
            TOrderBook(years.Book, TBookUse::Change).AddLetters(letters, "2024-05-21");
            RunProgram({Intake(), "pay", "--book", years.Book, statement});
        },
        "the book of many years");
    return years;
}

// What needs the vendor in the whole book: the paid orders with comments.
void BookListAttention(benchmark::State& state)
{
    const TYears& years = Years(static_cast<int>(state.range(0)));
    long peak = 0;
    for (auto _ : state)
        peak =
            std::max(peak, RunProgram({Intake(), "list", "--book", years.Book, "--attention"}).PeakKilobytes);
    Report(state, peak);
}

// The reminders of every unpaid order written to a fresh outbox, none sent.
void BookRemind(benchmark::State& state)
{
    const TYears& years = Years(static_cast<int>(state.range(0)));
    const std::string outbox = (years.Folder / "outbox").string();
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(outbox);
        state.ResumeTiming();
        peak = std::max(peak, RunProgram({Intake(), "remind", "--book", years.Book, "--outbox", outbox,
                                          "--templates", BELMOTH_INTAKE_TEMPLATES})
                                  .PeakKilobytes);
    }
    Report(state, peak);
}

// A shell script in the folder that the owner may run.
std::string Script(const std::filesystem::path& folder, const std::string& name, const std::string& body)
{
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

// Every paid order of a fresh copy of the book shipped in one run, by a key program and a mail
// interface that do no more than they must: what remains is the run's own cost of an order
// (its code made, its invoice made as XML and PDF, archived and attached, its message written,
// kept and handed over, the order marked), the two programs it starts for each order among it.
void BookShipAll(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string book = (year.Folder / "ship.sqlite").string();
    const std::string keygen = Script(year.Folder, "keygen.sh", "echo KEY\n");
    const std::string mailTemplate = (year.Folder / "mail.txt").string();
    std::ofstream(mailTemplate) << "Subject: Code\n\n<REGISTRATIONCODE>\n";
    setenv("SENDMAIL", Script(year.Folder, "sendmail.sh", "cat > /dev/null\n").c_str(), 1);
    long peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(year.OrdersPaid, book, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(year.Folder / "outbox");
        state.ResumeTiming();
        const TProgramRun run = RunProgram({Intake(), "ship", "--book", book, "--template", mailTemplate,
                                            "--keygen", keygen, "--all", "--send"});
        peak = std::max(peak, run.PeakKilobytes);
        seconds += run.Seconds;
    }
    unsetenv("SENDMAIL");
    Report(state, peak);
    state.counters["ms_per_order"] =
        seconds * 1000 / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
    // Every order shipped is invoiced: a run that made fewer invoices measured less than it says.
    const long long invoices = TSqliteDatabase(book, true).QueryNumber("SELECT count(*) FROM invoices");
    if (invoices != state.range(0))
        state.SkipWithError(("the run made " + std::to_string(invoices) + " invoices").c_str());
    state.counters["invoices"] = static_cast<double>(invoices);
    std::filesystem::remove_all(year.Folder);
}

// The month's report on a book whose every order was shipped, and so invoiced, in that month:
// every invoice's XML read back, every order's payment looked at; as a spreadsheet (0) or as
// the tax adviser's booking batch (1).
void BookReportMonth(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string book = (year.Folder / "ship.sqlite").string();
    const std::string spreadsheet = (year.Folder / "month.xlsx").string();
    const std::string batch = (year.Folder / "EXTF_Buchungsstapel.csv").string();
    const std::string keygen = Script(year.Folder, "keygen.sh", "echo KEY\n");
    const std::string mailTemplate = (year.Folder / "mail.txt").string();
    std::ofstream(mailTemplate) << "Subject: Code\n\n<REGISTRATIONCODE>\n";
    const std::string today = std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY";
    setenv(today.c_str(), "2026-12-15", 1);
    setenv("SENDMAIL", Script(year.Folder, "sendmail.sh", "cat > /dev/null\n").c_str(), 1);
    std::filesystem::copy_file(year.OrdersPaid, book, std::filesystem::copy_options::overwrite_existing);
    RunProgram({BELMOTH_INTAKE_PROGRAM, "ship", "--book", book, "--template", mailTemplate, "--keygen",
                keygen, "--all", "--send"});
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunProgram({BELMOTH_INTAKE_PROGRAM, "report", "--book", book, "--month",
                                          "2026-12", state.range(1) == 0 ? "--xlsx" : "--datev",
                                          state.range(1) == 0 ? spreadsheet : batch})
                                  .PeakKilobytes);
    unsetenv("SENDMAIL");
    unsetenv(today.c_str());
    Report(state, peak);
    std::filesystem::remove_all(year.Folder);
}

// A book of many months: every order paid and shipped, all of them invoiced in 2026, the last
// ones (inMonth of them) in December and the others spread over the months before. Shipping
// them all through the tool would take hours; so the tool ships and invoices a sample of
// orders, and the other orders take a copy of a sample order's shipment and invoice, numbered
// and dated anew in the invoice's XML as well (the copied PDF still shows the sample's number:
// nothing the report reads). The numbers run without a gap in the order of the dates.
struct TInvoicedBook {
    std::filesystem::path Folder;
    std::string Book;

    ~TInvoicedBook() { std::filesystem::remove_all(Folder); }
};

constexpr int SampleOrders = 1000;

// The day an order's invoice was issued, as the book writes it.
std::string IssueDay(int order, int orders, int inMonth)
{
    if (order > orders - inMonth)
        return "2026-12-" + std::to_string(10 + order % 15);
    const int month = 1 + (order - 1) * 11 / (orders - inMonth);
    return std::string("2026-") + (month < 10 ? "0" : "") + std::to_string(month) + "-10";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void CopyInvoices(const std::string& path, int orders, int inMonth)
{
    struct TSample {
        std::string Number;
        std::string Issued;
        std::string Xml;
        std::string Pdf;
    };
    TSqliteDatabase database(path);
    database.Execute("BEGIN");
    std::vector<TSample> samples;
    TSqliteStatement read(database, "SELECT number, issued, xml, pdf FROM invoices ORDER BY order_id");
    while (read.Step())
        samples.push_back({read.Text(0), read.Text(1), read.Blob(2), read.Blob(3)});
    if (samples.size() != SampleOrders)
        throw std::runtime_error("the sample orders were not all invoiced");
    const int firstSample = orders - SampleOrders + 1;
    database.Execute("DELETE FROM invoices");
    TSqliteStatement shipment(
        database, "INSERT INTO shipments SELECT ?1, written, delivery, registration_code, message, "
                  "message_file, recipient FROM shipments WHERE order_id = ?2");
    TSqliteStatement shipped(database, "UPDATE orders SET shipped = ?1 WHERE id = ?2");
    TSqliteStatement invoice(database,
                             "INSERT INTO invoices (number, series_year, count, kind, order_id, issued, "
                             "supplied, xml, pdf) VALUES (?1, 2026, ?2, 'invoice', ?3, ?4, ?4, ?5, ?6)");
    for (int order = 1; order <= orders; ++order) {
        const int sampleOrder = firstSample + (order - 1) % SampleOrders;
        const TSample& sample = samples[static_cast<std::size_t>(sampleOrder - firstSample)];
        const std::string day = IssueDay(order, orders, inMonth);
        const std::string number =
            InvoiceNumberText(ProductSettings::InvoiceNumberPrefix, {2026, static_cast<long long>(order)});
        if (order < firstSample) {
            shipment.Bind(1, static_cast<long long>(order)).Bind(2, static_cast<long long>(sampleOrder));
            shipment.Step();
            shipment.Reset();
            shipped.Bind(1, day).Bind(2, static_cast<long long>(order));
            shipped.Step();
            shipped.Reset();
        }
        auto compact = [](std::string date) { return Replaced(date, "-", ""); };
        const std::string xml = Replaced(Replaced(sample.Xml, ">" + sample.Number + "<", ">" + number + "<"),
                                         compact(sample.Issued), compact(day));
        invoice.Bind(1, number).Bind(2, static_cast<long long>(order)).Bind(3, static_cast<long long>(order));
        invoice.Bind(4, day).BindBlob(5, xml).BindBlob(6, sample.Pdf);
        invoice.Step();
        invoice.Reset();
        // Committed a sample at a time, so that the journal is written back into the book as
        // it goes instead of growing to the book's size once more.
        if (order % SampleOrders == 0)
            database.Execute("COMMIT; BEGIN");
    }
    database.Execute("COMMIT");
}

// Made once for every repetition of the benchmarks that read it.
const TInvoicedBook& InvoicedBook(int orders, int inMonth)
{
    static std::map<std::pair<int, int>, TInvoicedBook> made;
    if (const auto known = made.find({orders, inMonth}); known != made.end())
        return known->second;
    TInvoicedBook& invoiced = made[{orders, inMonth}];
    invoiced.Folder = std::filesystem::temp_directory_path() /
                      ("belmoth-invoiced-bench-" + std::to_string(orders) + "-" + std::to_string(inMonth));
    std::filesystem::remove_all(invoiced.Folder);
    std::filesystem::create_directories(invoiced.Folder);
    invoiced.Book = (invoiced.Folder / "book.sqlite").string();
    WriteInChild(
        [&] {
            const std::string statement = (invoiced.Folder / "statement.xml").string();
            std::ofstream(statement) << Statement(orders);
            std::vector<TLetter> letters;
            for (int i = 0; i < orders; ++i)
                letters.push_back({"post.pdf#" + std::to_string(i + 1), Code(i)});
            std::ofstream(invoiced.Book).close();
            TOrderBook(invoiced.Book, TBookUse::Change).AddLetters(letters, "2024-05-21");
            RunProgram({Intake(), "pay", "--book", invoiced.Book, statement});
            const std::string mailTemplate = (invoiced.Folder / "mail.txt").string();
            std::ofstream(mailTemplate) << "Subject: Code\n\n<REGISTRATIONCODE>\n";
            std::vector<std::string> ship = {
                Intake(),     "ship",       "--book",   invoiced.Book,
                "--template", mailTemplate, "--keygen", Script(invoiced.Folder, "keygen.sh", "echo KEY\n"),
                "--send"};
            for (int order = orders - SampleOrders + 1; order <= orders; ++order)
                ship.push_back(std::to_string(order));
            setenv((std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY").c_str(), "2026-12-15",
                   1);
            setenv("SENDMAIL", Script(invoiced.Folder, "sendmail.sh", "cat > /dev/null\n").c_str(), 1);
            RunProgram(ship);
            CopyInvoices(invoiced.Book, orders, inMonth);
        },
        "the invoiced book");
    return invoiced;
}

// December's report on a book of many months: its invoices among all the book's, every
// order's payment looked at for what is open; as a spreadsheet or as CSV.
void BookReportMonthOfMany(benchmark::State& state)
{
    const int orders = static_cast<int>(state.range(0));
    const int inMonth = static_cast<int>(state.range(1));
    const bool spreadsheet = state.range(2) != 0;
    const TInvoicedBook& invoiced = InvoicedBook(orders, inMonth);
    const std::string output = (invoiced.Folder / (spreadsheet ? "month.xlsx" : "month.csv")).string();
    std::vector<std::string> command = {Intake(), "report", "--book", invoiced.Book, "--month", "2026-12"};
    if (spreadsheet)
        command.insert(command.end(), {"--xlsx", output});
    else
        command.push_back("--csv");
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunProgram(command, spreadsheet ? "/dev/null" : output).PeakKilobytes);
    Report(state, peak);
}

// The floor: the same number of rows inserted by sqlite3 into a new file in one transaction.
void SqliteInsertFloor(benchmark::State& state)
{
    const TYear year = MakeYear(static_cast<int>(state.range(0)));
    const std::string database = (year.Folder / "floor.sqlite").string();
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(database);
        state.ResumeTiming();
        peak = std::max(peak, RunProgram({"sqlite3", database, ".read " + year.InsertScript}).PeakKilobytes);
    }
    Report(state, peak);
    std::filesystem::remove_all(year.Folder);
}

} // namespace

BENCHMARK(BookPay)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BookPayRefund)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BookListSpreadsheet)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BookShipAll)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BookListAttention)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BookRemind)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BookReportMonth)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BookReportMonthOfMany)
    ->ArgNames({"orders", "in_month", "xlsx"})
    ->ArgsProduct({{10000, 100000}, {3000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(SqliteInsertFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK_MAIN();
