#pragma once

#include "CommandLine.h"
#include "OrderBook.h"
#include "VendorActCommand.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the vendor's acts on an order share: the reason every act is recorded with, and one
// transaction that finds the order, decides and records.

// An act's command line: --book FILE and --reason TEXT, then the names.
struct TActCommandLine : TVendorActOptions {
    std::vector<std::string> Names;
};

// Reads the command line; returns the exit status when the command is not to run: after its
// usage for --help, and 2 for a wrong command line, a reason that is missing or not one line
// of text among them.
std::optional<int> ReadActCommandLine(const TCommandSyntax& syntax, const std::vector<std::string>& arguments,
                                      TActCommandLine& line, std::ostream& out, std::ostream& err);

// Decides the acts on the order, each dated and with the reason; returns why the order takes
// none (one line), empty when the acts are to be recorded.
using TOrderActs = std::function<std::string(const TStoredOrder& order, std::vector<TAct>& acts)>;

// What the acts bring about in their transaction once they are recorded (a credit note for a
// cancelled order's invoice); returns why it cannot be done (one line), which undoes the acts.
using TActsAlongside = std::function<std::string(TSqliteDatabase& database, const TStoredOrder& order)>;

// Finds the one order the name means and records what decide makes of it, with what alongside
// brings about, in one transaction under the book's writing lock; on out the order's id and
// reference with what was done. A refused act, an order not found and a book that cannot be
// used change nothing and give 1.
int RecordOrderActs(const std::string& bookPath, const std::string& name, const std::string& done,
                    const TOrderActs& decide, std::ostream& out, std::ostream& err,
                    const TActsAlongside& alongside = {});
