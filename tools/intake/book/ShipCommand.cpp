#include "ShipCommand.h"

#include "BookCommands.h"
#include "CreditorReference.h"
#include "MailHandOff.h"
#include "OrderMail.h"
#include "RegistrationCodeProgram.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr std::chrono::seconds KeyProgramLimit{30};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The whole file, or nothing and the reason in error.
std::string ReadTemplate(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    if (!file.good() && !file.eof())
        error = "the mail template " + path + " cannot be read";
    else if (!file.is_open())
        error = "the mail template " + path + " cannot be opened";
    return text;
}

// Writes the message under its name in the outbox, readable by the owner alone; a message
// half written never takes the place of the name.
std::string WriteMessage(const std::string& outbox, const std::string& name, const std::string& message)
{
    if (::mkdir(outbox.c_str(), 0700) != 0 && errno != EEXIST)
        return "the outbox " + outbox + " cannot be made: " + std::strerror(errno);
    const std::string path = outbox + "/" + name + ".eml";
    if (const int error = ReplaceFile(path, message, 0600); error != 0)
        return path + " cannot be written: " + std::strerror(error);
    return "";
}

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

// Held for the whole of a ship run, so that a second run on the same book waits for the
// first to end and then finds the orders it shipped: no customer gets a second code and no
// key program runs twice for one order. The lock lies beside the book's real file, so that
// runs naming it through a symbolic link or another path take the same lock.
class TShipLock {
public:
    explicit TShipLock(const std::string& book, std::ostream& err)
    {
        std::error_code resolving;
        const std::string real = std::filesystem::canonical(book, resolving).native();
        if (resolving) {
            Error = book + " cannot be resolved: " + resolving.message();
            return;
        }
        const std::string path = real + "-ship.lock";
        File = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (File < 0) {
            Error = path + " cannot be opened: " + std::strerror(errno);
            return;
        }
        if (::flock(File, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EWOULDBLOCK)
            err << "belmoth-intake: another ship run on this book is under way; waiting for it to end\n";
        int locked = -1;
        while ((locked = ::flock(File, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            Error = path + " cannot be locked: " + std::strerror(errno);
    }
    ~TShipLock()
    {
        if (File >= 0)
            ::close(File);
    }
    TShipLock(const TShipLock&) = delete;
    TShipLock& operator=(const TShipLock&) = delete;

    std::string Error;

private:
    int File = -1;
};

class TShipRun {
public:
    TShipRun(const TShipOptions& options, TOrderBook& book, std::ostream& out, std::ostream& err)
        : Options(options), Book(book), Out(out), Err(err)
    {
    }

    int Run()
    {
        std::vector<long long> ids;
        if (Options.All)
            ids = Book.ReadyToShip();
        else if (!NamedOrders(ids))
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
                Err << "belmoth-intake: " << name
                    << (orders.empty() ? " names no order in the book"
                                       : " names several orders; name the one meant by its id")
                    << "\n";
                found = false;
            } else if (!orders.front().Shipped.empty() && !Options.Again) {
                Err << name << ": shipped " << orders.front().Shipped << " already; --again ships it again\n";
            } else if (std::find(ids.begin(), ids.end(), orders.front().Id) == ids.end()) {
                ids.push_back(orders.front().Id);
            }
        }
        return found;
    }

    bool Ship(const TStoredOrder& stored)
    {
        const TOrderRecord order = ReadOrderCode(stored.Code);
        const std::string name = MessageName(stored);
        const TRegistrationCode code =
            RunRegistrationCodeProgram(Options.KeyProgram, order, stored.Code, KeyProgramLimit);
        if (!code.Error.empty())
            return Stop(name, code.Error);
        std::string error;
        const std::string templateText =
            ReadTemplate(Options.Template.empty() ? MailTemplatePath(order) : Options.Template, error);
        if (!error.empty())
            return Stop(name, error);
        const TOrderMail mail = ComposeOrderMail(order, code.Code, templateText, std::time(nullptr));
        if (!mail.Error.empty())
            return Stop(name, mail.Error);
        error = WriteMessage(Outbox(), name, mail.Message);
        if (error.empty() && Options.Send)
            error = SendMail(mail.Message);
        if (!error.empty())
            return Stop(name, error);
        try {
            Book.MarkShipped(stored.Id, Today());
        } catch (const TSqliteError& failure) {
            return Stop(name, failure.what());
        }
        Out << stored.Id << " " << name << " shipped\n";
        return true;
    }

    bool Stop(const std::string& name, const std::string& reason)
    {
        Err << "belmoth-intake: " << name << " is not shipped: " << reason << "\n";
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
};

} // namespace

int RunShip(const TShipOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Change, error);
    if (!book) {
        err << "belmoth-intake: " << error << "\n";
        return Failure;
    }
    const TShipLock lock(BookPathOrDefault(options.Book), err);
    if (!lock.Error.empty()) {
        err << "belmoth-intake: " << lock.Error << "\n";
        return Failure;
    }
    try {
        return TShipRun(options, *book, out, err).Run();
    } catch (const TSqliteError& failure) {
        err << "belmoth-intake: " << failure.what() << "\n";
        return Failure;
    }
}
