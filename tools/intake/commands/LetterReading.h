#pragma once

#include <ostream>
#include <string>
#include <vector>

// What the letters are read for: their records (scan), their records with the statements'
// payments (match), or the order book (add).
enum class TLetterPurpose { Scan, Match, Add };

struct TLetterReadingOptions {
    TLetterPurpose Purpose = TLetterPurpose::Scan;
    bool Json = false;
    // With Add; empty for the default book.
    std::string Book;
    // With Match.
    std::vector<std::string> Statements;
    // The files and folders to read.
    std::vector<std::string> Names;
};

// Reads the order codes of every page of the named files and folders, one line on err for each
// page or file that could not be read. Returns the exit status.
int ReadLetters(const TLetterReadingOptions& options, std::ostream& out, std::ostream& err,
                bool showProgress);
