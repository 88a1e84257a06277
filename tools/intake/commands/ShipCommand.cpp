#include "CommandList.h"
#include "OrderShipping.h"
#include "UsdPerEurOption.h"

const TCommandSyntax ShipSyntax = {
    "ship",
    "ship [--book FILE] --keygen PROGRAM [--outbox FOLDER] [--template FILE]\n"
    "                           [--send] [--again] [--usd-per-eur RATE] (REFERENCE|ID...|--all)",
    "Writes each named order's, or every order's that list --to-ship shows, registration code in an\n"
    "e-mail to the outbox; with --send, hands the written messages over and marks the orders shipped.\n"};

int RunShip(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool)
{
    TShipOptions ship;
    std::string rate;
    const std::vector<TOption> options = {
        ValueOption("book", "FILE", "file", "the order book, instead of the default one", ship.Book),
        ValueOption("keygen", "PROGRAM", "value", "the vendor's registration-code program", ship.KeyProgram),
        ValueOption("outbox", "FOLDER", "value", "where the messages are written, instead of beside the book",
                    ship.Outbox),
        ValueOption("template", "FILE", "value", "the mail template, instead of the letter's language's",
                    ship.Template),
        FlagOption("send", "hands each message written to the system's mail program", ship.Send),
        FlagOption("again", "ships named orders that were shipped before", ship.Again),
        FlagOption("all", "every order ready to ship", ship.All),
        ValueOption("usd-per-eur", "RATE", "value",
                    "the month's US dollars for one euro, for invoices in dollars", rate),
    };
    if (const auto status = ReadCommandLine(ShipSyntax, options, arguments, ship.Names, out, err))
        return *status;
    if (ship.KeyProgram.empty())
        return RefuseCommandLine("ship needs the registration-code program: --keygen PROGRAM", err);
    if (ship.All == !ship.Names.empty())
        return RefuseCommandLine("ship needs the orders: references or ids, or --all", err);
    if (ship.All && ship.Again)
        return RefuseCommandLine("--again ships named orders again, not --all", err);
    if (const std::optional<int> status = ReadUsdPerEurOption(rate, ship.UsdPerEur, err))
        return *status;
    return ShipOrders(ship, out, err);
}
