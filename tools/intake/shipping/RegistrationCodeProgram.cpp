#include "RegistrationCodeProgram.h"

#include "ExternalProgram.h"
#include "MailEncoding.h"
#include "OneLineText.h"
#include "ProductSettings.h"
#include "Utf8Text.h"

#include <cctype>

namespace {

// The longest first line taken, its end aside: a longer one would be cut, and a cut code mailed
// to a customer is no code.
constexpr std::size_t MostFirstLine = 64 * 1024;

// An environment entry ends at its first NUL, which a value read from a code may hold.
std::string EnvironmentValue(const std::string& value)
{
    std::string text;
    for (const char c : value)
        text += c == '\0' ? std::string(ReplacementCharacter) : std::string(1, c);
    return text;
}

} // namespace

std::string OrderVariableName(std::string_view key)
{
    std::string name(ProductSettings::EnvironmentPrefix);
    for (const char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TRegistrationCode RunRegistrationCodeProgram(const std::string& program, const TOrderRecord& order,
                                             const std::string& orderCodeText, std::chrono::seconds limit)
{
    TProgramRequest request;
    request.Arguments = {program};
    for (std::size_t i = 0; i < OrderKeys.size(); ++i)
        request.Environment.push_back(OrderVariableName(OrderKeys[i]) + "=" +
                                      EnvironmentValue(order.Values[i]));
    request.Input = orderCodeText;
    request.Limit = limit;
    // With one byte more than the longest first line, a line that goes on past it shows.
    request.MostOutput = MostFirstLine + 1;
    const TProgramRun run = RunExternalProgram(request);
    if (!run.StartError.empty())
        return {"", program + " cannot be started: " + run.StartError, true};
    if (run.TimedOut)
        return {"", program + " did not finish within " + std::to_string(limit.count()) +
                        " seconds and was stopped"};
    if (run.ExitStatus != 0)
        return {"", program + " failed (" + HowItEnded(run) + ")"};
    const std::size_t lineEnd = run.Output.find('\n');
    if (lineEnd == std::string::npos && run.Output.size() > MostFirstLine)
        return {"", program + " printed a first line longer than 64 KiB"};
    const std::string code = TrimmedBlanks(std::string_view(run.Output).substr(0, lineEnd));
    if (code.empty())
        return {"", program + " printed no registration code"};
    if (!IsOneLineText(code))
        return {"",
                program + " printed a registration code that is no text (control characters or not UTF-8)"};
    return {code, "", false};
}
