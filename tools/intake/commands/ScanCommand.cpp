#include "CommandList.h"
#include "LetterReading.h"

const TCommandSyntax ScanSyntax = {
    "scan", "scan [--json] FILE|FOLDER...",
    "Writes one record an order code of the letters' pages, as CSV or JSON lines.\n"};

int RunScan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            bool showProgress)
{
    TLetterReadingOptions reading;
    const std::vector<TOption> options = {
        FlagOption("json", "JSON lines instead of CSV", reading.Json),
        RefusedOption("statement", "--statement belongs to match, not to scan"),
    };
    if (const auto status = ReadCommandLine(ScanSyntax, options, arguments, reading.Names, out, err))
        return *status;
    if (reading.Names.empty())
        return RefuseCommandLine("no file or folder to read", err);
    return ReadLetters(reading, out, err, showProgress);
}
