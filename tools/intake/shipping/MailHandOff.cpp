#include "MailHandOff.h"

#include "ExternalProgram.h"

#include <cstdlib>

TMailHandOff SendMail(const std::string& message)
{
    const char* chosen = std::getenv("SENDMAIL");
    const std::string program = chosen != nullptr && *chosen != '\0' ? chosen : "/usr/sbin/sendmail";
    TProgramRequest request;
    request.Arguments = {program, "-t", "-oi"};
    request.Input = message;
    request.MustTakeInput = true;
    request.Limit = MailHandOffLimit;
    const TProgramRun run = RunExternalProgram(request);
    if (!run.StartError.empty())
        return {program + " cannot be started: " + run.StartError};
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
