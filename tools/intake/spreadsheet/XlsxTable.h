#pragma once

#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A table as a spreadsheet file (.xlsx) whose cells keep what they hold: a text stays text,
// however much it looks like a number, a date or a formula ("02826", "+48 42 000",
// "=HYPERLINK(...)"), with every character as typed.

enum class TCellKind {
    // A string cell, whatever it holds.
    Text,
    // "35.00", "-25.00": a number shown with two decimals.
    Amount,
    // "2024-05-17": a date shown so.
    Date
};

struct TXlsxColumn {
    std::string Name;
    TCellKind Kind;
};

// Writes the rows as they come, one sheet with a bold header row that stays in view and
// filters every column. Each row goes to a temporary file once the next one starts, so memory
// stays flat however many rows there are.
class TXlsxTableWriter {
public:
    TXlsxTableWriter(const std::string& path, std::vector<TXlsxColumn> columns);
    ~TXlsxTableWriter();
    TXlsxTableWriter(const TXlsxTableWriter&) = delete;
    TXlsxTableWriter& operator=(const TXlsxTableWriter&) = delete;

    // The values by column; a missing or empty value is a blank cell. An amount or a date
    // that is none is written as the text it is, so nothing is lost.
    void AddRow(const std::vector<std::string>& values);

    // Writes the file, readable by its owner alone: empty on success, else why it could not be
    // written (the reason, without the file's name). A writer destroyed without Close writes
    // nothing. A run killed while writing leaves a staging folder beside the file, which the
    // next writer of that file removes.
    std::string Close();

private:
    void WriteCell(int column, const std::string& value);
    void Fail(const std::string& reason);
    // Where the file is written until it is whole, in the folder of its own.
    std::string PartialPath() const;
    void RemoveStaging();

    std::string Path;
    std::string Staging;
    int StagingLock = -1;
    std::vector<TXlsxColumn> Columns;
    lxw_workbook* Workbook = nullptr;
    lxw_worksheet* Sheet = nullptr;
    lxw_format* AmountFormat = nullptr;
    lxw_format* DateFormat = nullptr;
    unsigned Rows = 0;
    // The number of the last row that holds a cell, counted from 1 as the sheet does.
    unsigned LastRow = 0;
    std::string Error;
};
