#pragma once

#include "OrderCodeReading.h"

#include <chrono>
#include <string>

// The vendor's own program that makes an order's registration code. It is run once an order,
// directly and never through a shell, with the order's values in its environment as
// <SHORT>_<KEY>, the product's short name and the key in capitals, "-" as "_" (BELMOTH_REFERENCE,
// BELMOTH_FIRST_NAME, ... for the short name "belmoth"), and the order code's text on its
// standard input; the first line it prints is the code. Its error output is the vendor's to read.

struct TRegistrationCode {
    // The first line printed, without the blanks around it; empty when Error says why.
    std::string Code;
    std::string Error;
    // The program could not be started at all: no order of the run gets a code.
    bool NotStarted = false;
};

// The environment variable that carries an order's key: "first-name" -> "BELMOTH_FIRST_NAME"
// for the short name "belmoth".
std::string OrderVariableName(std::string_view key);

TRegistrationCode RunRegistrationCodeProgram(const std::string& program, const TOrderRecord& order,
                                             const std::string& orderCodeText, std::chrono::seconds limit);
