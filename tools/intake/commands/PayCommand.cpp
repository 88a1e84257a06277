#include "BookOpening.h"
#include "Cents.h"
#include "CommandList.h"
#include "CreditNoteMail.h"
#include "InvoiceIssue.h"
#include "InvoiceStanding.h"
#include "OrderInvoice.h"
#include "OutboxMessages.h"
#include "PathText.h"
#include "PaymentMatching.h"
#include "ProductSettings.h"
#include "RefundCredit.h"
#include "RunStatements.h"

const TCommandSyntax PaySyntax = {"pay", "pay [--book FILE] STATEMENT.xml...",
                                  "Takes the bank statements' entries in camt.053 into the order book.\n"};

namespace {

// "3 RF153003", as the book numbers the order and its reference names it.
std::string OrderName(const TTakenBackAfterShipping& order)
{
    return CreditedOrderName(order.OrderId, order.Reference);
}

// What of the money taken back is not credited, and why, in one line; empty when all of it is.
std::string CreditedBeside(const std::string& name, const TTakenBackAfterShipping& order,
                           const TRefundCredit& credit, const TInvoiceStanding& standing)
{
    const std::string invoice = "invoice " + standing.Invoice->Number;
    if (standing.StandingCents <= 0)
        return name + ": no credit note: " + invoice + " is credited in full already";
    const std::string taken = CentsText(order.Cents);
    if (credit.CreditCents == 0)
        return name + ": no credit note: the " + taken + " taken back had been paid beyond " + invoice;
    std::string line;
    if (credit.SurplusCents > 0)
        line = name + ": of the " + taken + " taken back, " + CentsText(credit.SurplusCents) +
               " had been paid beyond " + invoice + " and is not credited";
    if (credit.BeyondCents > 0)
        line = name + ": of the " + taken + " taken back, only the " + CentsText(credit.CreditCents) +
               " left of " + invoice + " is credited";
    return line;
}

// Takes the statements' entries into the book by the rules of match. Nothing is taken when one
// statement cannot be used.
int TakePayments(const std::string& bookPath, const std::vector<std::string>& statements, std::ostream& out,
                 std::ostream& err)
{
    // The statements are read before the book is opened, so that a refused run makes no book.
    TPaymentMatcher matcher;
    std::vector<std::string> messages;
    const bool usable = ReadRunStatements(statements, ProductSettings::Iban, matcher, messages);
    for (const std::string& message : messages)
        err << ReadablePath(message) << "\n";
    if (!usable) {
        err << MessagePrefix() << "nothing was taken into the book\n";
        return Failure;
    }
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(bookPath, TBookUse::Change, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    // A credit note for each invoiced order money went back from, numbered in the transaction
    // that takes the entries; its archive copy goes again if that transaction does not commit.
    const std::string archive = InvoiceArchiveFolder(bookPath);
    std::vector<std::pair<std::string, TIssuedInvoice>> made;
    std::vector<std::string> notIssued;
    bool undelivered = false;
    const auto creditNote = [&](TSqliteDatabase& database, const TTakenBackAfterShipping& order) {
        const TInvoiceStanding standing = InvoiceStandingOf(database, order.OrderId);
        const TStoredOrder stored = book->Order(order.OrderId);
        // The book counts in euros; an invoice in dollars is credited in dollars, as the same
        // share of its price.
        const auto inInvoiceCurrency = [&](long long euroCents) {
            const PriceCurrency currency = stored.InvoiceDetails.Currency;
            return currency == PriceCurrency::Euro ? euroCents
                                                   : ShareInOrderCurrency(euroCents, stored.Order, currency);
        };
        const TRefundCredit credit =
            RefundCredit(inInvoiceCurrency(order.Cents), inInvoiceCurrency(order.PaidCents + order.Cents),
                         standing.StandingCents);
        const std::string name = OrderName(order);
        // An order without an invoice, or one the book cannot read back, is told why by
        // IssueCreditNote.
        if (standing.Invoice && standing.Error.empty()) {
            if (const std::string line = CreditedBeside(name, order, credit, standing); !line.empty())
                notIssued.push_back(line);
            if (credit.CreditCents == 0)
                return;
        }
        const TInvoiceIssue issue = IssueCreditNote(database, stored, credit.CreditCents, Today(), archive);
        if (!issue.RunError.empty())
            throw TSqliteError(issue.RunError + "; nothing was taken into the book");
        if (!issue.OrderError.empty())
            notIssued.push_back(name + ": no credit note: " + issue.OrderError);
        if (issue.Invoice)
            made.emplace_back(name, *issue.Invoice);
    };
    try {
        const TBookedEntries booked = book->AddBookings(matcher.Added(), Today(), creditNote);
        // An entry repeated within the run is known as well as one the book held before.
        err << "entries: " << booked.Added << " added, " << booked.Known + matcher.Repeated() << " known\n";
        // The code is out and the money back: the vendor alone can settle that.
        for (const TTakenBackAfterShipping& order : booked.TakenBackAfterShipping)
            out << OrderName(order) << ": shipped, and " << CentsText(order.Cents)
                << " of its payment taken back\n";
        for (const auto& [name, note] : made)
            undelivered = !DeliverAndSayCreditNote(name, book->Order(note.OrderId), note,
                                                   OutboxFolder("", bookPath), archive, out, err) ||
                          undelivered;
        for (const std::string& line : notIssued)
            err << line << "\n";
    } catch (const TSqliteError& failure) {
        for (const auto& [name, note] : made)
            DiscardArchivedInvoice(archive, note);
        SayFailure(err, failure.what());
        return Failure;
    }
    return undelivered ? Failure : Success;
}

} // namespace

int RunPay(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    std::string book;
    std::vector<std::string> statements;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", book),
    };
    if (const auto status = ReadCommandLine(PaySyntax, options, arguments, statements, out, err))
        return *status;
    if (statements.empty())
        return RefuseCommandLine("pay needs a statement: STATEMENT.xml", err);
    return TakePayments(book, statements, out, err);
}
