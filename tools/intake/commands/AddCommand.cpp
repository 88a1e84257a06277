/*
 * Parses the add command's options and names into one set of reading options, marks its purpose as
 * Add and leaves the work to ReadLetters.
 */
#include "CommandList.h"
#include "LetterReading.h"

const TCommandSyntax AddSyntax = {"add", "add [--book FILE] [--json] FILE|FOLDER...",
                                  "Keeps the letters' orders in the order book and writes those it added.\n"};

int RunAdd(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress)
{
    TLetterReadingOptions reading;
    reading.Purpose = TLetterPurpose::Add;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", reading.Book),
        FlagOption("json", "JSON lines instead of CSV", reading.Json),
    };
    // A status here ends the command at once; without one, the parsed values are in reading, to
    // which the options are tied.
    if (const auto status = ReadCommandLine(AddSyntax, options, arguments, reading.Names, out, err))
        return *status;
    if (reading.Names.empty())
        return RefuseCommandLine("no file or folder to read", err);
    return ReadLetters(reading, out, err, showProgress);
}
