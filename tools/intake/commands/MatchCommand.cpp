#include "CommandList.h"
#include "LetterReading.h"

const TCommandSyntax MatchSyntax = {
    "match", "match [--json] --statement STATEMENT.xml [--statement ...] FILE|FOLDER...",
    "Writes the letters' orders as scan does, each with its payment in the statements, then\n"
    "the credits that paid no order. Nothing is written when a statement cannot be used.\n"};

int RunMatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
             bool showProgress)
{
    TLetterReadingOptions reading;
    reading.Purpose = TLetterPurpose::Match;
    const std::vector<TOption> options = {
        FlagOption("json", "JSON lines instead of CSV", reading.Json),
        RepeatedOption("statement", "STATEMENT.xml", "file",
                       "a bank statement in camt.053, given once a file", reading.Statements),
    };
    if (const auto status = ReadCommandLine(MatchSyntax, options, arguments, reading.Names, out, err))
        return *status;
    if (reading.Statements.empty())
        return RefuseCommandLine("match needs a statement: --statement STATEMENT.xml", err);
    if (reading.Names.empty())
        return RefuseCommandLine("no file or folder to read", err);
    return ReadLetters(reading, out, err, showProgress);
}
