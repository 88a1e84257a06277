/*
 * Runs the mail program once for one message and turns the way the run went into a TMailHandOff.
 * The outcomes are tested in order, a failed start, the time limit, the exit status, then unread
 * input, and the first that applies gives the error.
 */
#include "MailHandOff.h"

#include "ExternalProgram.h"
#include "ProductSettings.h"
#include "Text1252.h"

#include <cstdlib>

TMailHandOff SendMail(const std::string& message, const std::string& recipient)
{
    const char* chosen = std::getenv("SENDMAIL");
    // An empty SENDMAIL counts as unset, so it too leads to the default path.
    const std::string program = chosen != nullptr && *chosen != '\0' ? chosen : "/usr/sbin/sendmail";
    TProgramRequest request;
    // An address may start with "-": after "--" it is never taken for an option.
    request.Arguments = {program, "-oi",
                         "-f",    ToQString(std::string(ProductSettings::SalesEmail)).toStdString(),
                         "--",    recipient};
    request.Input = message;
    request.MustTakeInput = true;
    request.Limit = MailHandOffLimit;
    const TProgramRun run = RunExternalProgram(request);
    if (!run.StartError.empty())
        return {program + " cannot be started: " + run.StartError, false, true};
    // This is tested before the exit status, as a stopped program may already have passed on what
    // it read.
    if (run.TimedOut)
        return {program + " did not take the message within " + std::to_string(MailHandOffLimit.count()) +
                    " seconds and was stopped",
                true};
    if (run.ExitStatus != 0)
        return {program + " refused the message (" + HowItEnded(run) + ")"};
    if (!run.InputTaken)
        return {program + " ended without reading the whole message"};
    return {};
}
