#include "OrderShipping.h"

#include "OutboxMessages.h"
#include "BookOpening.h"
#include "CommandLine.h"
#include "CreditorReference.h"
#include "MailHandOff.h"
#include "NamedOrder.h"
#include "OrderMail.h"
#include "OutboxFile.h"
#include "PathFolder.h"
#include "PathText.h"
#include "PostShipping.h"
#include "RegistrationCodeProgram.h"
#include "ReplaceFile.h"
#include "TemplateFile.h"

#include <ctime>
#include <map>
#include <string_view>

namespace {

constexpr std::chrono::seconds KeyProgramLimit{30};

class TShipRun {
public:
    TShipRun(const TShipOptions& options, TOrderBook& book, std::ostream& out, std::ostream& err)
        : Options(options), Book(book), Out(out), Err(err), Post(Outbox(), std::time(nullptr))
    {
    }

    int Run()
    {
        // What a run killed while writing a message left; this run holds the book's lock.
        RemoveLeftReplacements(Outbox(), MessageEnding);
        std::vector<long long> ids;
        if (Options.All)
            ids = Book.ReadyToShip();
        else if (!NamedOrders(ids))
            return Failure;
        // Every template the orders need, before any key program runs for one of them.
        for (const long long id : ids)
            if (!Template(Book.Order(id).Order) || !LetterTemplate(Book.Order(id).Order))
                return Failure;
        const bool shipped =
            std::all_of(ids.begin(), ids.end(), [&](long long id) { return Ship(Book.Order(id)); });
        // The post of the orders shipped, those before a failed one among them.
        return Post.Write(Out, Err) && shipped ? Success : Failure;
    }

private:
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

    // The template's text for the order, read once a run; nullptr after saying why there is none.
    const std::string* Template(const TOrderRecord& order)
    {
        const std::string path = Options.Template.empty() ? MailTemplatePath(order) : Options.Template;
        if (const auto known = Templates.find(path); known != Templates.end())
            return &known->second;
        std::string error;
        std::string text = ReadTemplate(path, error);
        if (!error.empty()) {
            Err << MessagePrefix() << error << "; nothing was shipped\n";
            return nullptr;
        }
        return &Templates.emplace(path, std::move(text)).first->second;
    }

    bool LetterTemplate(const TOrderRecord& order)
    {
        const std::string error = Post.TemplateProblem(order);
        if (!error.empty())
            Err << MessagePrefix() << ReadablePath(error) << "; nothing was shipped\n";
        return error.empty();
    }

    // Whether --all may still ship the order: a payment taken back since the run began stops it.
    bool StillReady(const TStoredOrder& stored, const std::string& name)
    {
        if (!Options.All || stored.Id == 0)
            return true;
        const std::vector<long long> ready = Book.ReadyToShip();
        if (std::find(ready.begin(), ready.end(), stored.Id) != ready.end())
            return true;
        Err << name << ": no longer ready to ship; not shipped\n";
        return false;
    }

    bool Ship(const TStoredOrder& stored)
    {
        // As corrected by the vendor; the key program reads the letter's own code as well.
        const TOrderRecord& order = stored.Order;
        const std::string name = MessageName(stored);
        if (!StillReady(stored, name))
            return true;
        if (const std::string problem = Post.AddressProblem(order); !problem.empty())
            return Stop(name, problem);
        const TRegistrationCode code =
            RunRegistrationCodeProgram(Options.KeyProgram, order, stored.Code, KeyProgramLimit);
        if (!code.Error.empty())
            return Stop(name, code.Error);
        if (TPostShipping::ByLetterAlone(order)) {
            try {
                Book.MarkShipped(stored.Id, Today());
            } catch (const TSqliteError& failure) {
                return Stop(name, std::string("the book cannot note it shipped (") + failure.what() + ")");
            }
            Post.Add(stored.Id, name, order, code.Code);
            Out << stored.Id << " " << name << " shipped by post\n";
            return true;
        }
        const TOrderMail mail = ComposeOrderMail(order, code.Code, *Template(order), std::time(nullptr));
        if (!mail.Error.empty())
            return Stop(name, mail.Error);
        const std::string path = Outbox() + "/" + name + ".eml";
        // Noted before the message leaves, so that a run that dies in the hand-off never
        // mails the customer again by itself.
        if (!Book.BeginHandOff(stored.Id, path, Today(), Options.All)) {
            Err << name << ": no longer ready to ship; not shipped\n";
            return true;
        }
        TMailHandOff handOff{WriteOutboxFile(Outbox(), path, mail.Message)};
        if (handOff.Error.empty() && Options.Send)
            handOff = SendMail(mail.Message);
        if (!handOff.Error.empty()) {
            if (!handOff.MayHaveBeenSent)
                Book.WithdrawHandOff(stored.Id);
            return Stop(name, handOff.Error);
        }
        try {
            Book.MarkShipped(stored.Id, Today());
        } catch (const TSqliteError& failure) {
            return Stop(name, std::string("its message ") + path +
                                  " was handed over, but the book cannot note it shipped (" + failure.what() +
                                  "); list shows it waiting, --again ships it again");
        }
        Post.Add(stored.Id, name, order, code.Code);
        Out << stored.Id << " " << name << " shipped\n";
        return true;
    }

    bool Stop(const std::string& name, const std::string& reason)
    {
        Err << MessagePrefix() << name << " is not shipped: " << ReadablePath(reason) << "\n";
        return false;
    }

    std::string Outbox() const
    {
        return Options.Outbox.empty() ? FolderOf(BookPathOrDefault(Options.Book)) + "/outbox"
                                      : Options.Outbox;
    }

    const TShipOptions& Options;
    TOrderBook& Book;
    std::ostream& Out;
    std::ostream& Err;
    // By path.
    std::map<std::string, std::string> Templates;
    TPostShipping Post;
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
