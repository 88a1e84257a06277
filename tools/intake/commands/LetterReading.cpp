#include "LetterReading.h"

#include "BookOpening.h"
#include "BookRecords.h"
#include "Cents.h"
#include "CommandLine.h"
#include "FileTimeBudget.h"
#include "ImageFile.h"
#include "InputFiles.h"
#include "OrderBook.h"
#include "OrderCheck.h"
#include "OrderCodeReading.h"
#include "PathText.h"
#include "PaymentMatching.h"
#include "PdfPages.h"
#include "ProductSettings.h"
#include "QrCodeReading.h"
#include "RecordWriter.h"
#include "RunStatements.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

using TClock = std::chrono::steady_clock;

// A QR code module of 0.53 mm is two pixels at the quick resolution, which the reader reads
// from a cleanly rendered page in a fraction of the time a scanner's resolution takes; a page
// without an order code at it is rendered again at the fine one before it counts as empty.
constexpr double QuickDotsPerInch = 100;
constexpr double FineDotsPerInch = 200;
// More than an A4 page scanned at 600 dpi; a larger picture is no scanned letter.
constexpr long long MostPixels = 64'000'000;
// The time a PDF page may take to render, at both resolutions together: far more than a
// letter takes, and little enough that a page built to keep the renderer busy costs no more.
constexpr std::chrono::seconds PageTimeLimit{5};
// PDF readers accept a header anywhere in the first kilobyte, after a scanner's or a mail
// gateway's bytes.
constexpr std::size_t PdfHeaderWindow = 1024;

// INTAKE_FILE_BUDGET_MS after the product's prefix of its environment variables, milliseconds
// in digits, replaces the base of every file's time budget (TFileTimeBudget::Base), so that the
// skip past it can be seen without waiting for it; anything else leaves the base as it is.
std::chrono::milliseconds FileTimeBaseFromEnvironment()
{
    const std::string name = std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_FILE_BUDGET_MS";
    const char* value = std::getenv(name.c_str());
    const std::string_view text = value ? value : "";
    long long milliseconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || milliseconds < 0)
        return TFileTimeBudget::Base;
    return std::chrono::milliseconds(milliseconds);
}

const std::vector<std::string> PaymentColumns = {"payment-status", "paid-eur", "booking-date", "debtor",
                                                 "remittance"};

enum class TFileKind { Pdf, Image, Unreadable };

// PDF files are told by their header, whatever their names; anything else may be an image.
TFileKind KindOf(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return TFileKind::Unreadable;
    }
    std::string start(PdfHeaderWindow, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start.find("%PDF-") != std::string::npos ? TFileKind::Pdf : TFileKind::Image;
}

class TLetterRun {
public:
    TLetterRun(const TLetterReadingOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
        : Options(options), Out(out), Err(err), ShowProgress(showProgress),
          FileTimeBase(FileTimeBaseFromEnvironment())
    {
    }

    int Run()
    {
        // Without every statement, an order would read as unpaid that is not: nothing is written.
        if (Options.Purpose == TLetterPurpose::Match && !ReadStatements())
            return Failure;
        const bool adding = Options.Purpose == TLetterPurpose::Add;
        // A book that cannot be used is named before the letters are read, not after.
        if (adding && !OpenTheBook())
            return Failure;
        Writer.emplace(Out, Options.Json ? TRecordWriter::TFormat::JsonLines : TRecordWriter::TFormat::Csv,
                       adding ? BookColumns(false) : Columns());
        const TInputFiles input = ListInputFiles(Options.Names);
        for (const std::string& error : input.Errors)
            Report(error);
        Failed = Failed || !input.Errors.empty();
        for (const std::string& file : input.Files)
            ReadFile(file);
        if (Matcher)
            WriteBookingsOfNoOrder();
        if (ProgressShown)
            Err << "\n";
        ProgressShown = false;
        if (adding && !AddLetters())
            return Failure;
        return Failed ? Failure : Success;
    }

private:
    std::vector<std::string> Columns() const
    {
        std::vector<std::string> columns = {"source"};
        columns.insert(columns.end(), OrderKeys.begin(), OrderKeys.end());
        columns.push_back("check");
        if (Options.Purpose == TLetterPurpose::Match)
            columns.insert(columns.end(), PaymentColumns.begin(), PaymentColumns.end());
        return columns;
    }

    bool ReadStatements()
    {
        std::vector<std::string> messages;
        Matcher.emplace();
        const bool usable = ReadRunStatements(Options.Statements, ProductSettings::Iban, *Matcher, messages);
        for (const std::string& message : messages)
            Report(message);
        return usable;
    }

    void ReadFile(const std::string& file)
    {
        const std::string shown = ReadablePath(file);
        std::string error;
        const TFileKind kind = KindOf(file, error);
        if (kind == TFileKind::Unreadable)
            return NotRead(shown + ": " + error);
        if (kind == TFileKind::Pdf)
            return ReadPdf(file, shown);
        ReadImage(file, shown);
    }

    void ReadImage(const std::string& file, const std::string& shown)
    {
        TImagePages pages(file, MostPixels);
        if (!pages.Error().empty())
            return NotRead(shown + ": " + pages.Error());
        ReadPagesInBudget(file, shown, pages.Count(), [&](int page, TClock::time_point) {
            const std::string source = pages.Count() > 1 ? shown + "#" + std::to_string(page + 1) : shown;
            const TImageReading reading = pages.Read(page);
            if (!reading.Error.empty())
                NotRead(source + ": " + reading.Error);
            else
                PageDone(source, ReadOrders(source, reading.Image));
        });
    }

    void ReadPdf(const std::string& file, const std::string& shown)
    {
        const TPdfPages pages(file);
        if (!pages.Error().empty())
            return NotRead(shown + ": " + pages.Error());
        ReadPagesInBudget(file, shown, pages.Count(), [&](int page, TClock::time_point started) {
            ReadPdfPage(pages, page, shown + "#" + std::to_string(page + 1), started + PageTimeLimit);
        });
    }

    // Reads the file's pages one by one, each given the time it started, while the file's time
    // budget lasts; the pages past it are skipped with one line.
    void ReadPagesInBudget(const std::string& file, const std::string& shown, int count,
                           const std::function<void(int, TClock::time_point)>& readPage)
    {
        PagesFound += count;
        TFileTimeBudget budget = TFileTimeBudget::ForFile(file, FileTimeBase);
        for (int page = 0; page < count; ++page) {
            if (budget.Spent())
                return SkipRestOfFile(shown, page, count, budget);
            const TClock::time_point started = TClock::now();
            readPage(page, started);
            budget.Count(TClock::now() - started);
        }
    }

    void ReadPdfPage(const TPdfPages& pages, int page, const std::string& source, TClock::time_point deadline)
    {
        const TPageRendering quick = pages.Render(page, QuickDotsPerInch, MostPixels, deadline);
        if (!quick.Error.empty())
            return NotRead(source + ": " + quick.Error);
        if (ReadOrders(source, quick.Image))
            return PageDone(source, true);
        const TPageRendering fine = pages.Render(page, FineDotsPerInch, MostPixels, deadline);
        if (!fine.Error.empty())
            NotRead(source + ": " + fine.Error);
        else
            PageDone(source, ReadOrders(source, fine.Image));
    }

    // The pages from the one at index first on are not read.
    void SkipRestOfFile(const std::string& shown, int first, int count, const TFileTimeBudget& budget)
    {
        const std::string pages = first + 1 == count
                                      ? std::to_string(count)
                                      : std::to_string(first + 1) + "-" + std::to_string(count);
        NotRead(shown + "#" + pages + ": skipped: reading the file took more than the " + budget.TotalText() +
                " a file of its size may take");
    }

    // Writes the orders of the page's order codes, or keeps them for the book; false when it
    // has none.
    bool ReadOrders(const std::string& source, const QImage& image)
    {
        if (image.isNull())
            return false;
        bool found = false;
        for (const std::string& code : ReadQrCodes(image.constBits(), image.width(), image.height(),
                                                   static_cast<int>(image.bytesPerLine()))) {
            if (!IsOrderCode(code))
                continue;
            found = true;
            if (Book)
                Letters.push_back({source, code});
            else
                WriteOrder(source, ReadOrderCode(code));
        }
        return found;
    }

    void PageDone(const std::string& source, bool ordersFound)
    {
        ++PagesRead;
        if (!ordersFound)
            Report(source + ": no order code");
        ShowProgressLine();
    }

    void WriteOrder(const std::string& source, const TOrderRecord& order)
    {
        // The reading gives the reference in its canonical form, so "rf40 1001" is "RF401001".
        const std::string& reference = order.Value("reference");
        const bool duplicate = !reference.empty() && !References.insert(reference).second;
        std::vector<std::string> values = {source};
        values.insert(values.end(), order.Values.begin(), order.Values.end());
        values.push_back(OrderCheck(order, duplicate).Text());
        if (Matcher) {
            const TOrderPayment payment = Matcher->PaymentForNextOrder(reference);
            const TPaymentStatus status =
                PaymentStatus(payment, OrderPriceEuroCents(order), IsPaidInsideLetter(order), payment.Later);
            values.insert(values.end(),
                          {std::string(PaymentStatusText(status)),
                           payment.Booked ? CentsText(payment.PaidCents) : "", payment.BookingDate, "", ""});
        }
        Writer->Write(values);
    }

    // Each credit that paid no order, each refund or reversal that undoes none, and each booking
    // that names several orders' references (listed in the reference column, joined by ";"),
    // for the vendor to decide.
    void WriteBookingsOfNoOrder()
    {
        for (const TUnclaimedBooking& unclaimed : Matcher->Unclaimed()) {
            const TBookRow row = UnclaimedRow(unclaimed);
            std::vector<std::string> values = {row.Source};
            values.insert(values.end(), row.Order.Values.begin(), row.Order.Values.end());
            values.insert(values.end(), {"", std::string(PaymentStatusText(row.PaymentStatus)), row.PaidEuro,
                                         row.BookingDate, row.Debtor, row.Remittance});
            Writer->Write(values);
        }
    }

    bool OpenTheBook()
    {
        std::string error;
        Book = OpenBook(Options.Book, TBookUse::Change, error);
        if (!Book)
            Report(MessagePrefix() + error);
        return Book != nullptr;
    }

    // Keeps the letters read in the book in one transaction and writes the orders added.
    bool AddLetters()
    {
        std::vector<TAddedLetter> outcomes;
        try {
            outcomes = Book->AddLetters(Letters, Today());
        } catch (const TSqliteError& failure) {
            Report(MessagePrefix() + std::string(failure.what()) + "; nothing was added");
            return false;
        }
        int added = 0;
        int known = 0;
        int flagged = 0;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const TAddedLetter& outcome = outcomes[i];
            if (outcome.Outcome == TLetterOutcome::Known) {
                ++known;
                continue;
            }
            ++added;
            flagged += outcome.Check.Ok() ? 0 : 1;
            TBookRow row;
            row.Id = std::to_string(outcome.Id);
            row.Source = Letters[i].Source;
            row.Order = outcome.Order;
            row.Check = outcome.Check;
            Writer->Write(BookRowValues(row, false));
        }
        Err << "added " << added << ", known " << known << ", flagged " << flagged << "\n";
        return true;
    }

    // A file or page that was not read: unreadable, or skipped for the file's time budget.
    void NotRead(const std::string& message)
    {
        Report(message);
        Failed = true;
    }

    // A message on a line of its own, in the place of the progress line while one shows.
    void Report(const std::string& message)
    {
        Err << (ProgressShown ? "\r\x1b[K" : "") << ReadablePath(message) << "\n";
        ProgressShown = false;
    }

    void ShowProgressLine()
    {
        if (!ShowProgress)
            return;
        Err << "\rread " << PagesRead << " of " << PagesFound << " pages" << std::flush;
        ProgressShown = true;
    }

    const TLetterReadingOptions& Options;
    std::ostream& Out;
    std::ostream& Err;
    const bool ShowProgress;
    const std::chrono::milliseconds FileTimeBase;
    std::optional<TRecordWriter> Writer;
    std::optional<TPaymentMatcher> Matcher;
    std::unique_ptr<TOrderBook> Book;
    std::vector<TLetter> Letters;
    std::set<std::string> References;
    int PagesFound = 0;
    int PagesRead = 0;
    bool Failed = false;
    bool ProgressShown = false;
};

} // namespace

int ReadLetters(const TLetterReadingOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    return TLetterRun(options, out, err, showProgress).Run();
}
