#pragma once

#include "CommandLine.h"
#include "VendorPaymentActs.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What the commands that record the vendor's word share: the book and the reason among their
// options, the reason's check, and the act run on the book.

struct TVendorActOptions {
    std::string Book;
    std::string Reason;
};

// --book and --reason, for a command's table of options.
std::vector<TOption> VendorActOptions(TVendorActOptions& options);

// Why the reason cannot be kept: missing, not one line of UTF-8 text without controls, or
// longer than the book keeps; empty when it can.
std::string ReasonProblem(const std::string& reason);

// Opens the book to change it and does the act: what it did on out, or why it was refused on
// err. Returns the exit status.
int RunVendorAct(const TVendorActOptions& options, const std::function<TActOutcome(TOrderBook&)>& act,
                 std::ostream& out, std::ostream& err);
