#include "VendorActCommand.h"

#include "BookOpening.h"
#include "CommandLine.h"
#include "OneLineText.h"
#include "Utf8Text.h"

namespace {

// A reason says why in a line, as a spreadsheet cell or the journal shows it.
constexpr std::size_t MaxReasonCharacters = 500;

} // namespace

std::vector<TOption> VendorActOptions(TVendorActOptions& options)
{
    return {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", options.Book),
        ValueOption("reason", "TEXT", "value", "why, in one line, kept in the book with the act",
                    options.Reason),
    };
}

std::string ReasonProblem(const std::string& reason)
{
    if (reason.find_first_not_of(' ') == std::string::npos)
        return "the act needs the vendor's reason: --reason TEXT";
    if (!IsOneLineText(reason))
        return "--reason must be one line of text, without control characters, in UTF-8";
    if (Utf8Length(reason) > MaxReasonCharacters)
        return "--reason is longer than " + std::to_string(MaxReasonCharacters) + " characters";
    return "";
}

int RunVendorAct(const TVendorActOptions& options, const std::function<TActOutcome(TOrderBook&)>& act,
                 std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<TOrderBook> book = OpenBook(options.Book, TBookUse::Change, error);
    if (!book) {
        SayFailure(err, error);
        return Failure;
    }
    try {
        const TActOutcome outcome = act(*book);
        if (!outcome.Done) {
            SayFailure(err, outcome.Message);
            return Failure;
        }
        out << outcome.Message << "\n";
    } catch (const TSqliteError& failure) {
        SayFailure(err, failure.what());
        return Failure;
    }
    return Success;
}
