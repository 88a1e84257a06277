#include "OutboxFiles.h"

#include "CreditorReference.h"
#include "LineFile.h"
#include "OrderMail.h"
#include "RegularFile.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Far more than a letter's text; a bound, so that a device or a growing file is refused
// rather than read until memory runs out.
constexpr std::size_t MostTemplateBytes = 64 * 1024;

} // namespace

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
