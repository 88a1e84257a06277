#include "RunStatements.h"

#include "BankStatement.h"
#include "Cents.h"
#include "Iban.h"

namespace {

// Why the statement's accounts are not the vendor's, empty when they are.
std::string AccountProblem(const TStatement& statement, std::string_view vendorIban)
{
    for (const std::string& account : statement.Accounts) {
        if (account.empty())
            return "names its account without an IBAN, so it cannot be told to be the vendor's account " +
                   std::string(vendorIban) + "; its entries are not used";
        if (CompactIban(account) != vendorIban)
            return "is a statement of the account " + CompactIban(account) +
                   ", not of the vendor's account " + std::string(vendorIban) + "; its entries are not used";
    }
    return "";
}

} // namespace

bool ReadRunStatements(const std::vector<std::string>& paths, std::string_view vendorIban,
                       TPaymentMatcher& matcher, std::vector<std::string>& messages)
{
    bool usable = true;
    for (const std::string& path : paths) {
        const TStatement statement = ReadStatementFile(path);
        std::string problem =
            statement.Error.empty() ? AccountProblem(statement, vendorIban) : statement.Error;
        if (problem.empty())
            problem = matcher.Add(statement.Bookings);
        if (!problem.empty()) {
            messages.push_back(path + ": " + problem);
            usable = false;
            continue;
        }
        for (const TBooking& booking : statement.Bookings)
            if (booking.Credit && booking.Currency != EuroCurrency)
                messages.push_back(path + ": a credit of " + CentsText(booking.Cents) + " " +
                                   booking.Currency + " booked " + booking.BookingDate +
                                   " is not in euros; listed, not matched");
    }
    return usable;
}
