#include "OutboxMessages.h"

#include "BookOpening.h"
#include "CreditorReference.h"
#include "OrderMail.h"
#include "PathFolder.h"
#include "TemplateFile.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

std::string ReadTemplate(const std::string& path, std::string& error)
{
    std::string problem;
    std::string text = LoadTemplateFile(path, problem);
    if (problem.empty())
        problem = MailTemplateProblem(text);
    if (!problem.empty())
        error = "the mail template " + path + ": " + problem;
    return problem.empty() ? text : "";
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

namespace {

// Whether the folder's entry is a file of the message's name: the name, or a new file of it
// with a point before, followed by anything but a letter or digit ("12.eml" for 12, not
// "123.eml").
bool IsFileOf(std::string_view entry, std::string_view name)
{
    if (entry.starts_with('.'))
        entry.remove_prefix(1);
    return entry.starts_with(name) && entry.size() > name.size() &&
           std::isalnum(static_cast<unsigned char>(entry[name.size()])) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

std::string OutboxFolder(const std::string& chosen, const std::string& bookPath)
{
    return chosen.empty() ? FolderOf(BookPathOrDefault(bookPath)) + "/outbox" : chosen;
}

std::vector<std::string> OrderOutboxFiles(const TStoredOrder& order, const std::string& outbox)
{
    std::vector<std::string> files;
    const std::string name = MessageName(order);
    if (DIR* entries = ::opendir(outbox.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string path = outbox + "/" + entry->d_name;
            if (IsFileOf(entry->d_name, name) && IsRegularFile(path))
                files.push_back(path);
        }
        ::closedir(entries);
    }
    if (!order.UnconfirmedMail.empty() && IsRegularFile(order.UnconfirmedMail) &&
        std::find(files.begin(), files.end(), order.UnconfirmedMail) == files.end())
        files.push_back(order.UnconfirmedMail);
    return files;
}
