#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes records with named columns as CSV (RFC 4180: a header row, CR LF between records, a
// field quoted when it holds a comma, a quote, CR or LF, quotes inside doubled) or as JSON
// lines (one object a line, every value a string, in the columns' order). Values are UTF-8.
//
// The values come from strangers (customers' letters, remittance texts) and the CSV is opened
// as a spreadsheet: a field that begins with "=", "+", "-", "@", a tab or CR, which a
// spreadsheet would take for a formula, gets a leading apostrophe, and a control character
// other than tab, CR and LF (C0, DEL, C1) becomes the replacement character U+FFFD. JSON keeps
// every value exact and escapes the control characters.
class TRecordWriter {
public:
    enum class TFormat { Csv, JsonLines };

    TRecordWriter(std::ostream& out, TFormat format, std::vector<std::string> columns);

    // One value for every column.
    void Write(const std::vector<std::string>& values);

private:
    std::ostream& Out;
    TFormat Format;
    std::vector<std::string> Columns;
};

std::string CsvField(const std::string& value);
std::string JsonString(const std::string& value);
