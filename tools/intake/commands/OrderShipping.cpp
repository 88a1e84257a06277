#include "OrderShipping.h"

#include "BookOpening.h"
#include "CommandLine.h"
#include "CreditorReference.h"
#include "LineFile.h"
#include "MailHandOff.h"
#include "OrderMail.h"
#include "OutboxMessages.h"
#include "PathText.h"
#include "RegistrationCodeProgram.h"
#include "RegularFile.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::chrono::seconds KeyProgramLimit{30};
constexpr std::string_view MessageEnding = ".eml";

// Far more than a letter's text; a bound, so that a device or a growing file is refused
// rather than read until memory runs out.
constexpr std::size_t MostTemplateBytes = 64 * 1024;

// The whole template, checked to make a message, or nothing and the reason in error.
std::string ReadTemplate(const std::string& path, std::string& error)
{
    std::string problem = RegularFileProblem(path);
    std::string text;
    if (problem.empty()) {
        try {
            text = LoadRegularFileBytes(path, MostTemplateBytes);
            problem = MailTemplateProblem(text);
        } catch (const EFileRefused& refused) {
            problem = refused.Reason == EFileRefused::TReason::TooLarge
                          ? "is longer than " + std::to_string(MostTemplateBytes / 1024) + " KiB"
                          : "is not a regular file";
        } catch (const Exception&) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
        }
    }
    if (!problem.empty())
        error = "the mail template " + path + ": " + problem;
    return problem.empty() ? text : "";
}

// Writes the message under its name in the outbox, readable by the owner alone; a message
// half written never takes the place of the name.
std::string WriteMessage(const std::string& outbox, const std::string& path, const std::string& message)
{
    if (const std::string problem = OutputFolderProblem(outbox); !problem.empty())
        return "the outbox " + outbox + ": " + problem;
    if (::mkdir(outbox.c_str(), 0700) != 0 && errno != EEXIST)
        return "the outbox " + outbox + " cannot be made: " + std::strerror(errno);
    if (const std::string problem = OutputFileProblem(path); !problem.empty())
        return path + ": " + problem;
    if (const int error = ReplaceFile(path, message, 0600); error != 0)
        return path + " cannot be written: " + std::strerror(error);
    return "";
}

} // namespace

// The message's name in the outbox: the order's reference when it is the order's own (a second
// order under a reference has it from another) and a valid creditor reference in its compact
// form, capitals and digits only; else the order's id. Ids are digits and references start
// with "RF", so one order's message never takes the place of another's, and no text from a
// letter becomes part of a path unchecked.
std::string MessageName(const TStoredOrder& stored)
{
    const bool ownReference = !stored.Check.Has(TCheckReason::Duplicate);
    return ownReference && IsValidCreditorReference(stored.Reference) ? stored.Reference
                                                                      : std::to_string(stored.Id);
}

namespace {

class TShipRun {
public:
    TShipRun(const TShipOptions& options, TOrderBook& book, std::ostream& out, std::ostream& err)
        : Options(options), Book(book), Out(out), Err(err)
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
            if (!Template(ReadOrderCode(Book.Order(id).Code)))
                return Failure;
        for (const long long id : ids)
            if (!Ship(Book.Order(id)))
                return Failure;
        return Success;
    }

private:
    // The orders named, each once; false when a name means no order or several.
    bool NamedOrders(std::vector<long long>& ids)
    {
        bool found = true;
        for (const std::string& name : Options.Names) {
            const std::vector<TStoredOrder> orders = Book.FindOrders(name);
            if (orders.size() != 1) {
                Err << MessagePrefix() << ReadablePath(name)
                    << (orders.empty() ? " names no order in the book"
                                       : " names several orders; name the one meant by its id")
                    << "\n";
                found = false;
            } else if (!orders.front().Shipped.empty() && !Options.Again) {
                Err << ReadablePath(name) << ": shipped " << orders.front().Shipped
                    << " already; --again ships it again\n";
            } else if (!orders.front().UnconfirmedMail.empty() && !Options.Again) {
                Err << ReadablePath(name) << ": its message " << orders.front().UnconfirmedMail
                    << " was handed over on " << orders.front().HandOffBegun
                    << ", but that it was taken is not known; --again ships it again\n";
            } else if (std::find(ids.begin(), ids.end(), orders.front().Id) == ids.end()) {
                ids.push_back(orders.front().Id);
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
        const TOrderRecord order = ReadOrderCode(stored.Code);
        const std::string name = MessageName(stored);
        if (!StillReady(stored, name))
            return true;
        const TRegistrationCode code =
            RunRegistrationCodeProgram(Options.KeyProgram, order, stored.Code, KeyProgramLimit);
        if (!code.Error.empty())
            return Stop(name, code.Error);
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
        TMailHandOff handOff{WriteMessage(Outbox(), path, mail.Message)};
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
        Out << stored.Id << " " << name << " shipped\n";
        return true;
    }

    bool Stop(const std::string& name, const std::string& reason)
    {
        Err << MessagePrefix() << name << " is not shipped: " << ReadablePath(reason) << "\n";
        return false;
    }

    std::string Outbox() const { return OutboxFolder(Options.Outbox, Options.Book); }

    const TShipOptions& Options;
    TOrderBook& Book;
    std::ostream& Out;
    std::ostream& Err;
    // By path.
    std::map<std::string, std::string> Templates;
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
