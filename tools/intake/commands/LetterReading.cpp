#include "LetterReading.h"

#include "BookOpening.h"
#include "BookRecords.h"
#include "Cents.h"
#include "CommandLine.h"
#include "FilePages.h"
#include "FileTimeBudget.h"
#include "InputFiles.h"
#include "OrderBook.h"
#include "OrderCheck.h"
#include "OrderCodeReading.h"
#include "PathText.h"
#include "PaymentMatching.h"
#include "ProductSettings.h"
#include "QrCodeReading.h"
#include "RecordWriter.h"
#include "RunStatements.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

namespace {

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

class TLetterRun : public TPageReader {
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
            ReadFilePages(file, FileTimeBase, *this);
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

    void PagesFound(int count) override { PageCount += count; }

    // Writes the orders of the page's order codes, or keeps them for the book; false when it
    // has none.
    bool ReadPage(const std::string& source, const QImage& image) override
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

    void PageDone(const std::string& source, bool ordersFound) override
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
            // Without a book there is no word of the vendor's.
            const TPaymentStatus status = PaymentStatus(payment, OrderPriceEuroCents(order),
                                                        IsPaidInsideLetter(order), payment.Later, {});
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

    void NotRead(const std::string& message) override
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
        Err << "\rread " << PagesRead << " of " << PageCount << " pages" << std::flush;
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
    int PageCount = 0;
    int PagesRead = 0;
    bool Failed = false;
    bool ProgressShown = false;
};

} // namespace

int ReadLetters(const TLetterReadingOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    return TLetterRun(options, out, err, showProgress).Run();
}
