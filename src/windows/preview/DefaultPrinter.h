#pragma once

#include "PrintFailures.h"

#include <QString>

#include <chrono>

class QTextDocument;

// Prints the whole document as one job with the given title on the user's default printer, on
// its paper, half an inch inside its printable area, and returns once the job is taken. On Linux
// the job goes to the print server the user's settings name, each step within the patience and
// off the window's thread; on Windows to the default printer through Windows' own printing.
// Raises ENoDefaultPrinter, EPrintServerSilent, or EPrintJobRefused naming the printer.
void PrintOnDefaultPrinter(const QTextDocument& document, const QString& title,
                           std::chrono::milliseconds patience);
