#include "BookOpening.h"
#include "CommandList.h"
#include "DueReminders.h"
#include "MailHandOff.h"
#include "OrderMail.h"
#include "OutboxFile.h"
#include "OutboxMessages.h"
#include "PathFolder.h"
#include "PathText.h"
#include "ReplaceFile.h"

#include "Cents.h"

#include <charconv>
#include <ctime>
#include <map>

const TCommandSyntax RemindSyntax = {
    "remind",
    "remind [--book FILE] [--outbox FOLDER] [--templates FOLDER] [--first DAYS]\n"
    "                           [--second DAYS] [--send]",
    "Writes a reminder for every wire-transfer order still unpaid so many days after its letter.\n"};

namespace {

struct TRemindOptions {
    std::string Book;
    std::string Outbox;
    // Empty for the templates beside the program.
    std::string Templates;
    TReminderDays Days;
    bool Send = false;
};

// A number of days as the command line gives it: 1 to 3650, digits only.
std::optional<int> Days(const std::string& text)
{
    int days = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || days < 1 || days > 3650)
        return std::nullopt;
    return days;
}

class TRemindRun {
public:
    TRemindRun(const TRemindOptions& options, TOrderBook& book, std::ostream& out, std::ostream& err)
        : Options(options), Book(book), Out(out), Err(err)
    {
    }

    int Run()
    {
        RemoveLeftReplacements(Outbox(), MessageEnding);
        bool failed = false;
        for (const TDueReminder& due : DueReminders(Book, Today(), Options.Days))
            failed |= !Remind(due);
        return failed ? Failure : Success;
    }

private:
    bool Remind(const TDueReminder& due)
    {
        const bool second = due.Level == TReminderLevel::Second;
        const std::string name = MessageName(Book.Order(due.Id));
        const std::string* text = Template(TemplatePath(due.Order, second));
        if (text == nullptr)
            return Refuse(name, "");
        const TOrderMail mail =
            ComposeReminderMail(due.Order, {due.OpenCents, due.LetterDay}, *text, std::time(nullptr));
        if (!mail.Error.empty())
            return Refuse(name, mail.Error);
        const std::string path =
            Outbox() + "/" + name + (second ? ".reminder-2" : ".reminder-1") + std::string(MessageEnding);
        if (const std::string problem = WriteOutboxFile(Outbox(), path, mail.Message); !problem.empty())
            return Refuse(name, problem);
        const std::string level = second ? "second reminder" : "first reminder";
        if (!Options.Send) {
            Out << due.Id << " " << name << " " << level << " written to " << ReadablePath(path) << ", "
                << CentsText(due.OpenCents) << " EUR open\n";
            return true;
        }
        const TMailHandOff handOff = SendMail(mail.Message, mail.Recipient);
        // A reminder that may have reached the customer is kept as sent: a second one of the
        // same level would be worse than none.
        if (handOff.Error.empty() || handOff.MayHaveBeenSent)
            Book.Change([&](TSqliteDatabase& database) {
                RecordAct(database, {0, Today(), ReminderAct(due.Level), due.Id, 0, due.OpenCents, "", path,
                                     handOff.Error.empty() ? "" : "handed over, not confirmed"});
            });
        if (!handOff.Error.empty())
            return Refuse(name, handOff.Error);
        Out << due.Id << " " << name << " " << level << " sent, " << CentsText(due.OpenCents)
            << " EUR open\n";
        return true;
    }

    bool Refuse(const std::string& name, const std::string& reason)
    {
        Err << MessagePrefix() << name << " is not reminded"
            << (reason.empty() ? "" : ": " + ReadablePath(reason)) << "\n";
        return false;
    }

    std::string TemplatePath(const TOrderRecord& order, bool second) const
    {
        const std::string path = ReminderTemplatePath(order, second);
        return Options.Templates.empty() ? path : Options.Templates + path.substr(path.rfind('/'));
    }

    // The template's text, read once a run; nullptr after saying why there is none.
    const std::string* Template(const std::string& path)
    {
        if (const auto known = Templates.find(path); known != Templates.end())
            return known->second ? &*known->second : nullptr;
        std::string error;
        std::string text = ReadTemplate(path, error);
        if (!error.empty())
            Err << MessagePrefix() << ReadablePath(error) << "\n";
        auto& kept = Templates[path];
        if (error.empty())
            kept = std::move(text);
        return kept ? &*kept : nullptr;
    }

    std::string Outbox() const
    {
        return Options.Outbox.empty() ? FolderOf(BookPathOrDefault(Options.Book)) + "/outbox"
                                      : Options.Outbox;
    }

    const TRemindOptions& Options;
    TOrderBook& Book;
    std::ostream& Out;
    std::ostream& Err;
    std::map<std::string, std::optional<std::string>> Templates;
};

} // namespace

int RunRemind(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TRemindOptions remind;
    std::string first = std::to_string(remind.Days.First);
    std::string second = std::to_string(remind.Days.Second);
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", remind.Book),
        ValueOption("outbox", "FOLDER", "value",
                    "where the reminders are written, instead of beside the book", remind.Outbox),
        ValueOption("templates", "FOLDER", "value",
                    "the folder of the reminders' templates, instead of the program's", remind.Templates),
        ValueOption("first", "DAYS", "value", "days after the letter for the first reminder (14)", first),
        ValueOption("second", "DAYS", "value", "days after the letter for the second reminder (28)", second),
        FlagOption("send", "hands each reminder to the system's mail program and notes it in the book",
                   remind.Send),
    };
    if (const auto status = ReadCommandLine(RemindSyntax, options, arguments, names, out, err))
        return *status;
    if (!names.empty())
        return RefuseCommandLine("remind reads no file: \"" + names.front() + "\"", err);
    const std::optional<int> firstDays = Days(first), secondDays = Days(second);
    if (!firstDays || !secondDays)
        return RefuseCommandLine("--first and --second take a number of days from 1 to 3650", err);
    if (*firstDays >= *secondDays)
        return RefuseCommandLine("the second reminder comes after the first: --second more days than --first",
                                 err);
    remind.Days = {*firstDays, *secondDays};
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(remind.Book, TBookUse::Change, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    try {
        // Like a ship run, so that two runs never remind one customer twice.
        book->HoldForShipRun([&] {
            err << MessagePrefix()
                << "a ship or remind run on this book is under way; waiting for it to end\n";
        });
        return TRemindRun(remind, *book, out, err).Run();
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
}
