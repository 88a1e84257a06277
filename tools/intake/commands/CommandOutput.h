#pragma once

#include "RecordWriter.h"
#include "XlsxTable.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Where list, report and export write what they show: standard output, or a file of the
// command's own that the vendor names.

// Why the command may not write its file at the path, as the message to say (the path first):
// a link, a folder, a pipe or a device there is refused before the book is read, so that a
// long run does not end in a refusal. Empty when it may, and for standard output (no path).
std::string OutputProblem(const std::string& path);

// A table as records on standard output, or as a spreadsheet file when a path is given.
class TTableOutput {
public:
    TTableOutput(std::ostream& out, TRecordWriter::TFormat format, const std::string& spreadsheet,
                 const std::vector<TXlsxColumn>& columns);

    void Write(const std::vector<std::string>& values);

    // Writes the spreadsheet: empty on success (and for records, whose failure the tool finds
    // when it flushes standard output), else the message naming the file. A table not closed
    // writes no file.
    std::string Close();

private:
    std::string Spreadsheet;
    std::optional<TRecordWriter> Records;
    std::optional<TXlsxTableWriter> Sheet;
};

// The document on standard output, or in the file (readable by its owner alone) put in the
// name's place whole: empty on success, else the message naming the file.
std::string WriteDocument(std::ostream& out, const std::string& path, const std::string& document);
