#include "OutboxMessages.h"

#include "CreditorReference.h"
#include "OrderMail.h"
#include "TemplateFile.h"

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
