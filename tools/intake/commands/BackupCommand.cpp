#include "BookCopy.h"
#include "BookOpening.h"
#include "CommandList.h"

const TCommandSyntax BackupSyntax = {
    "backup", "backup [--book FILE] COPY",
    "Writes a copy of the book as it is at one moment to the new file COPY, while other commands\n"
    "use the book.\n"};

int RunBackup(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    std::string bookPath;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", bookPath),
    };
    if (const auto status = ReadCommandLine(BackupSyntax, options, arguments, names, out, err))
        return *status;
    if (names.size() != 1)
        return RefuseCommandLine("backup needs the file to write the copy to: COPY", err);
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(bookPath, TBookUse::Read, error);
    if (book)
        error = WriteBookCopy(*book, names.front());
    if (!error.empty()) {
        SayFailure(err, error);
        return Failure;
    }
    out << "copied " << BookPathOrDefault(bookPath) << " to " << names.front() << "\n";
    return Success;
}
