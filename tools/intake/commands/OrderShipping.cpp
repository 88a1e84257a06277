#include "OrderShipping.h"

#include "BookOpening.h"
#include "CommandLine.h"
#include "Cents.h"
#include "CreditorReference.h"
#include "InvoiceIssue.h"
#include "MailAttachment.h"
#include "MailEncoding.h"
#include "MailHandOff.h"
#include "NamedOrder.h"
#include "OrderActs.h"
#include "OrderDelivery.h"
#include "OrderMail.h"
#include "OrderShipments.h"
#include "OutboxFile.h"
#include "OutboxMessages.h"
#include "PathFolder.h"
#include "PathText.h"
#include "PostShipping.h"
#include "ReadyOrders.h"
#include "RegistrationCodeProgram.h"
#include "RegularFile.h"
#include "ReplaceFile.h"

#include <ctime>
#include <map>
#include <optional>
#include <string_view>

namespace {

constexpr std::chrono::seconds KeyProgramLimit{30};
// A failure that concerns one order, which the run names, notes in the book's journal and
// passes over, or the whole run, which stops there: an outbox that cannot be written, a book
// that cannot note what was done, a program that cannot be started at all or a mail system
// that hangs would fail every later order the same way.
enum class TFailureScope { Order, Run };

struct TShipFailure {
    TFailureScope Scope = TFailureScope::Order;
    std::string Reason;
};

// Nothing when the order was done or passed over.
using TShipStep = std::optional<TShipFailure>;

// Thrown out of a change of the book so that it is not committed.
struct TChangeUndone {};

TShipFailure OrderFailure(std::string reason)
{
    return {TFailureScope::Order, std::move(reason)};
}

TShipFailure RunFailure(std::string reason)
{
    return {TFailureScope::Run, std::move(reason)};
}

// Writes the message under its name in the outbox: a name that cannot be the message's fails
// the order, an outbox or a disk that takes no file fails every order.
TShipStep WriteMessage(const std::string& outbox, const std::string& path, const std::string& message)
{
    if (const std::string problem = OutputFileProblem(path);
        !problem.empty() && OutputFolderProblem(outbox).empty())
        return OrderFailure(path + ": " + problem);
    if (const std::string error = WriteOutboxFile(outbox, path, message); !error.empty())
        return RunFailure(error);
    return std::nullopt;
}

// Each order in two steps: written (its code made, its message in the outbox and the book),
// then, with Send, handed over and marked shipped. A written order is handed over as it was
// written by any later run, so that no order is given a second code.
class TShipRun {
public:
    TShipRun(const TShipOptions& options, TOrderBook& book, std::ostream& out, std::ostream& err)
        : Options(options), Book(book), Out(out), Err(err), Post(Outbox(), NowOnToday())
    {
    }

    int Run()
    {
        // What a run killed while writing a message left; this run holds the book's lock.
        RemoveLeftReplacements(Outbox(), MessageEnding);
        std::vector<long long> ids;
        if (Options.All)
            ids = Ready.emplace(Book).AtStart();
        else if (!NamedOrders(ids))
            return Failure;
        // The one template of every order: what is wrong with it is wrong for the whole run.
        if (!Options.Template.empty()) {
            std::string error;
            if (!Template(Options.Template, error)) {
                Err << MessagePrefix() << error << "; nothing was shipped\n";
                return Failure;
            }
        }
        // Every template the orders need, before any key program runs for one of them; the
        // orders of a language whose template makes no message fail alone.
        std::vector<long long> checked;
        for (const long long id : ids) {
            const TStoredOrder stored = Book.Order(id);
            const TOrderRecord& order = stored.Order;
            std::string error;
            if (!Written(stored) && OrderDelivery(order).Mail && !Template(TemplatePath(order), error))
                Fail(stored, error);
            else if (const std::string problem = Post.TemplateProblem(order);
                     !Written(stored) && !problem.empty())
                Fail(stored, problem);
            else
                checked.push_back(id);
        }
        if (!checked.empty())
            ReadPayments();
        const bool finished = ShipEach(checked);
        // What went by post before a run stopped is in the post's hands as well.
        const bool posted = Post.Write(Out, Err);
        // Printed after the letters, each to go with its order's letter.
        for (const std::string& line : InvoicesToPrint)
            Out << line << "\n";
        return finished && posted && !AnyFailed ? Success : Failure;
    }

private:
    // False when a failure stopped the run.
    bool ShipEach(const std::vector<long long>& ids)
    {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const TStoredOrder stored = Book.Order(ids[i]);
            const TShipStep failure = Ship(stored);
            if (failure && failure->Scope == TFailureScope::Run) {
                Say(MessageName(stored), failure->Reason);
                if (i + 1 < ids.size())
                    Err << MessagePrefix() << "the run stops there: no later order is shipped\n";
                return false;
            }
            if (failure)
                Fail(stored, failure->Reason);
        }
        return true;
    }

    // What the book counts as paid for each order, as list shows it: what its invoice says.
    void ReadPayments()
    {
        Book.List(false, [&](const TBookRow& row) {
            if (row.Id.empty())
                return;
            if (const std::optional<long long> cents = ParseCents(row.PaidEuro))
                Paid[std::stoll(row.Id)] = *cents;
        });
    }

    // The orders named, each once; false when a name means no order or several.
    bool NamedOrders(std::vector<long long>& ids)
    {
        bool found = true;
        for (const std::string& name : Options.Names) {
            const std::optional<TStoredOrder> order = NamedOrder(Book, name, Err);
            if (!order) {
                found = false;
            } else if (order->Cancelled) {
                Err << MessagePrefix() << ReadablePath(name) << ": cancelled " << order->Cancelled->Done
                    << " (" << ReadablePath(order->Cancelled->Reason)
                    << "); a cancelled order is never shipped\n";
                found = false;
            } else if (!order->Shipped.empty() && !Options.Again) {
                Err << ReadablePath(name) << ": shipped " << order->Shipped
                    << " already; --again ships it again\n";
            } else if (!order->UnconfirmedMail.empty() && !Options.Again) {
                Err << ReadablePath(name) << ": its message " << order->UnconfirmedMail
                    << " was handed over on " << order->HandOffBegun
                    << ", but that it was taken is not known; --again ships it again\n";
            } else if (std::find(ids.begin(), ids.end(), order->Id) == ids.end()) {
                ids.push_back(order->Id);
            }
        }
        return found;
    }

    std::string TemplatePath(const TOrderRecord& order) const
    {
        return Options.Template.empty() ? MailTemplatePath(order) : Options.Template;
    }

    // The template's text, read once a run; nullptr with the reason in error when there is none.
    const std::string* Template(const std::string& path, std::string& error)
    {
        if (const auto known = Templates.find(path); known != Templates.end())
            return &known->second;
        std::string text = ReadTemplate(path, error);
        if (!error.empty())
            return nullptr;
        return &Templates.emplace(path, std::move(text)).first->second;
    }

    // What an earlier run wrote of an order that is not shipped yet; an order shipped before
    // and shipped again is made anew.
    std::optional<TShipment> Written(const TStoredOrder& stored)
    {
        return stored.Shipped.empty() ? ShipmentOf(Book.Connection(), stored.Id) : std::nullopt;
    }

    // Whether --all may still ship the order: a payment taken back since the run began stops it.
    bool StillReady(const TStoredOrder& stored, const std::string& name)
    {
        if (!Ready || stored.Id == 0 || Ready->Contains(stored.Id))
            return true;
        Err << name << ": no longer ready to ship; not shipped\n";
        return false;
    }

    // What this run handed over or shipped is ready no longer, nor are its likely duplicates.
    void Taken(long long id)
    {
        if (Ready)
            Ready->Taken(id);
    }

    TShipStep Ship(const TStoredOrder& stored)
    {
        // As corrected by the vendor; the key program reads the letter's own code as well.
        const TOrderRecord& order = stored.Order;
        const std::string name = MessageName(stored);
        if (!StillReady(stored, name))
            return std::nullopt;
        std::optional<TShipment> shipment = Written(stored);
        if (shipment && !Options.Send) {
            Err << name << ": written on " << shipment->Written << " already; --send hands it over\n";
            return std::nullopt;
        }
        if (!shipment) {
            shipment.emplace();
            if (TShipStep failure = Write(stored, order, name, *shipment))
                return failure;
            if (!Options.Send) {
                Out << stored.Id << " " << name << " written\n";
                SayComments(stored, name, order);
                return std::nullopt;
            }
        }
        return HandOver(stored, order, name, *shipment);
    }

    // The order's code made and its message written to the outbox, then both kept in the book.
    TShipStep Write(const TStoredOrder& stored, const TOrderRecord& order, const std::string& name,
                    TShipment& shipment)
    {
        if (const std::string problem = Post.AddressProblem(order); !problem.empty())
            return OrderFailure(problem);
        const TRegistrationCode code =
            RunRegistrationCodeProgram(Options.KeyProgram, order, stored.Code, KeyProgramLimit);
        if (!code.Error.empty())
            return TShipFailure{code.NotStarted ? TFailureScope::Run : TFailureScope::Order, code.Error};
        shipment = {stored.Id, Today(), OrderDelivery(order), code.Code, "", "", ""};
        // The invoice's number is taken in the transaction that keeps the shipment, so that a
        // run stopped before it commits leaves the number to the next order; the mail written
        // then carries the invoice.
        TShipStep failure;
        try {
            Book.Change([&](TSqliteDatabase& database) {
                failure = WriteWithInvoice(database, stored, order, name, shipment);
                if (failure)
                    throw TChangeUndone{};
            });
        } catch (const TChangeUndone&) {
        }
        return failure;
    }

    TShipStep WriteWithInvoice(TSqliteDatabase& database, const TStoredOrder& stored,
                               const TOrderRecord& order, const std::string& name, TShipment& shipment)
    {
        const auto paid = Paid.find(stored.Id);
        const TInvoiceIssue issue =
            IssueOrderInvoice(database, stored, paid == Paid.end() ? 0 : paid->second, shipment.Written,
                              InvoiceArchiveFolder(Options.Book), Options.UsdPerEur);
        if (!issue.RunError.empty())
            return RunFailure(issue.RunError);
        if (!issue.OrderError.empty())
            return OrderFailure(issue.OrderError);
        TShipStep failure = WriteMail(order, name, shipment, *issue.Invoice);
        if (failure && issue.Made)
            DiscardArchivedInvoice(InvoiceArchiveFolder(Options.Book), *issue.Invoice);
        if (!failure)
            RecordShipment(database, shipment);
        return failure;
    }

    // The order's mail with its invoice attached, in the outbox; nothing for an order by post alone.
    TShipStep WriteMail(const TOrderRecord& order, const std::string& name, TShipment& shipment,
                        const TIssuedInvoice& invoice)
    {
        if (shipment.Delivery.Mail) {
            std::string error;
            const TOrderMail mail = ComposeOrderMail(
                order, shipment.RegistrationCode, *Template(TemplatePath(order), error), std::time(nullptr));
            if (!mail.Error.empty())
                return OrderFailure(mail.Error);
            shipment.Message = WithPdfAttachment(mail.Message, invoice.Pdf, InvoiceFileName(invoice.Number));
            shipment.Recipient = mail.Recipient;
            shipment.MessageFile = Outbox() + "/" + name + std::string(MessageEnding);
            return WriteMessage(Outbox(), shipment.MessageFile, shipment.Message);
        }
        return std::nullopt;
    }

    // The written message handed to the mail system, and the order marked shipped.
    TShipStep HandOver(const TStoredOrder& stored, const TOrderRecord& order, const std::string& name,
                       const TShipment& shipment)
    {
        if (shipment.Delivery.Mail) {
            // Noted before the message leaves, so that a run that dies in the hand-off never
            // mails the customer again by itself.
            const auto stillReady = [&] { return Ready->Contains(stored.Id); };
            if (!Book.BeginHandOff(stored.Id, shipment.MessageFile, Today(),
                                   Ready ? std::function<bool()>(stillReady) : nullptr)) {
                Err << name << ": no longer ready to ship; not shipped\n";
                return std::nullopt;
            }
            Taken(stored.Id);
            const TMailHandOff handOff = SendMail(shipment.Message, shipment.Recipient);
            if (!handOff.Error.empty()) {
                if (!handOff.MayHaveBeenSent) {
                    Book.WithdrawHandOff(stored.Id);
                    if (Ready)
                        Ready->Forget();
                }
                const bool everyOrder = handOff.NotStarted || handOff.MayHaveBeenSent;
                return TShipFailure{everyOrder ? TFailureScope::Run : TFailureScope::Order, handOff.Error};
            }
        } else if (!StillReady(stored, name)) {
            return std::nullopt;
        }
        try {
            Book.MarkShipped(stored.Id, Today());
            Taken(stored.Id);
        } catch (const TSqliteError& failure) {
            const std::string cause = std::string("the book cannot note it shipped (") + failure.what() + ")";
            if (!shipment.Delivery.Mail)
                return RunFailure(cause + "; it stays written");
            return RunFailure("its message " + shipment.MessageFile + " was handed over, but " + cause +
                              "; list shows it waiting, --again ships it again");
        }
        Out << stored.Id << " " << name << " shipped";
        if (shipment.Delivery.Post != TPost::None)
            Out << " by " << DeliveryName(shipment.Delivery);
        Out << "\n";
        SayComments(stored, name, order);
        if (shipment.Delivery.Post != TPost::None) {
            Post.Add(stored.Id, name, order, shipment.RegistrationCode);
            if (const std::optional<TIssuedInvoice> invoice = InvoiceOfOrder(Book.Connection(), stored.Id))
                InvoicesToPrint.push_back(
                    std::to_string(stored.Id) + " " + name + " invoice to print: " +
                    ArchivedInvoicePath(InvoiceArchiveFolder(Options.Book), invoice->Number));
        }
        return std::nullopt;
    }

    // What the customer wrote to the vendor ("please send an invoice to ..."), seen before the
    // order is out of the vendor's hands.
    void SayComments(const TStoredOrder& stored, const std::string& name, const TOrderRecord& order)
    {
        const std::string comments = OneLine(order.Value("comments"));
        if (!comments.empty())
            Out << stored.Id << " " << name << " comments: " << ReadablePath(comments) << "\n";
    }

    void Say(const std::string& name, const std::string& reason)
    {
        Err << MessagePrefix() << name << " is not shipped: " << ReadablePath(reason) << "\n";
    }

    // Named, and noted in the book's journal with the reason, for the vendor to see later.
    void Fail(const TStoredOrder& stored, const std::string& reason)
    {
        Say(MessageName(stored), reason);
        AnyFailed = true;
        TAct act;
        act.Done = Today();
        act.Kind = TActKind::ShippingFailed;
        act.OrderId = stored.Id;
        act.Value = reason;
        Book.Change([&](TSqliteDatabase& database) { RecordAct(database, act); });
    }

    std::string Outbox() const { return OutboxFolder(Options.Outbox, Options.Book); }

    const TShipOptions& Options;
    TOrderBook& Book;
    std::ostream& Out;
    std::ostream& Err;
    // By path.
    std::map<std::string, std::string> Templates;
    bool AnyFailed = false;
    // By order id, in cents of euros.
    std::map<long long, long long> Paid;
    std::vector<std::string> InvoicesToPrint;
    // The letters, packing list and labels of the orders shipped by post.
    TPostShipping Post;
    // For --all, which ships only what is still ready at the moment it ships.
    std::optional<TReadyOrders> Ready;
};

} // namespace

int ShipOrders(const TShipOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Change, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    try {
        // Held for the whole run, so that a second run on the same book, however it names the
        // book's file, waits for the first to end and then finds the orders it shipped: no
        // customer gets a second code and no key program runs twice for one order.
        book->HoldForShipRun([&] {
            err << MessagePrefix() << "another ship run on this book is under way; waiting for it to end\n";
        });
        return TShipRun(options, *book, out, err).Run();
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
}
