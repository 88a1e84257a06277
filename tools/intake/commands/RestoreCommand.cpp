#include "BookCopy.h"
#include "BookOpening.h"
#include "CommandList.h"

#include <unistd.h>

const TCommandSyntax RestoreSyntax = {
    "restore", "restore [--book FILE] COPY",
    "Puts a copy that backup wrote in the book's place, once it is checked to be a whole order\n"
    "book; what the book held is kept beside it as BOOK.before-restore.\n"};

int RunRestore(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    std::string bookPath;
    std::vector<std::string> names;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", bookPath),
    };
    if (const auto status = ReadCommandLine(RestoreSyntax, options, arguments, names, out, err))
        return *status;
    if (names.size() != 1)
        return RefuseCommandLine("restore needs the copy to put in the book's place: COPY", err);
    const std::string book = BookPathOrDefault(bookPath);
    if (book.empty()) {
        SayFailure(err, NoDefaultBookPath);
        return Failure;
    }
    const std::string aside = book + ".before-restore";
    const bool hadBook = ::access(book.c_str(), F_OK) == 0;
    if (const std::string error = RestoreBookCopy(names.front(), book, aside); !error.empty()) {
        SayFailure(err, error);
        return Failure;
    }
    out << "restored " << book << " from " << names.front();
    if (hadBook)
        out << "; what it held is kept in " << aside;
    out << "\n";
    return Success;
}
