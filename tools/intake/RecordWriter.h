#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes records with named columns as CSV (RFC 4180: a header row, CR LF between records, a
// field quoted when it holds a comma, a quote, CR or LF, quotes inside doubled) or as JSON
// lines (one object a line, every value a string, in the columns' order). Values are UTF-8.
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
