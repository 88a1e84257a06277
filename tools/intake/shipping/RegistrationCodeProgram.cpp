#include "RegistrationCodeProgram.h"

#include "ChildProcess.h"
#include "MailEncoding.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string ReplacementCharacter = "\xef\xbf\xbd";

// An environment entry ends at its first NUL, which a value read from a code may hold.
std::string EnvironmentValue(const std::string& value)
{
    std::string text;
    for (const char c : value)
        text += c == '\0' ? ReplacementCharacter : std::string(1, c);
    return text;
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

std::string OrderVariableName(std::string_view key)
{
    std::string name = "BELMOTH_";
    for (const char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TRegistrationCode RunRegistrationCodeProgram(const std::string& program, const TOrderRecord& order,
                                             const std::string& orderCodeText, std::chrono::seconds limit)
{
    TChildRequest request;
    request.Arguments = {program};
    for (std::size_t i = 0; i < OrderKeys.size(); ++i)
        request.Environment.push_back(OrderVariableName(OrderKeys[i]) + "=" +
                                      EnvironmentValue(order.Values[i]));
    request.Input = orderCodeText;
    request.Limit = limit;
    const TChildRun run = RunChild(request);
    if (!run.StartError.empty())
        return {"", program + " cannot be started: " + run.StartError};
    if (run.TimedOut)
        return {"", program + " did not finish within " + std::to_string(limit.count()) +
                        " seconds and was stopped"};
    if (run.ExitStatus != 0)
        return {"", program + " failed (" + HowItEnded(run) + ")"};
    const std::string code = TrimmedBlanks(std::string_view(run.Output).substr(0, run.Output.find('\n')));
    if (code.empty())
        return {"", program + " printed no registration code"};
    if (ValidUtf8(code) != code || HasControlCharacter(code))
        return {"",
                program + " printed a registration code that is no text (control characters or not UTF-8)"};
    return {code, ""};
}
