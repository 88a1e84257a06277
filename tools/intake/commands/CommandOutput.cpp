#include "CommandOutput.h"

#include "RegularFile.h"
#include "ReplaceFile.h"

#include <cstring>

std::string OutputProblem(const std::string& path)
{
    if (path.empty())
        return "";
    const std::string problem = OutputFileProblem(path);
    return problem.empty() ? "" : path + ": " + problem;
}

namespace {

std::vector<std::string> ColumnNames(const std::vector<TXlsxColumn>& columns)
{
    std::vector<std::string> names;
    for (const TXlsxColumn& column : columns)
        names.push_back(column.Name);
    return names;
}

} // namespace

TTableOutput::TTableOutput(std::ostream& out, TRecordWriter::TFormat format, const std::string& spreadsheet,
                           const std::vector<TXlsxColumn>& columns)
    : Spreadsheet(spreadsheet)
{
    if (Spreadsheet.empty())
        Records.emplace(out, format, ColumnNames(columns));
    else
        Sheet.emplace(Spreadsheet, columns);
}

void TTableOutput::Write(const std::vector<std::string>& values)
{
    if (Records)
        Records->Write(values);
    else
        Sheet->AddRow(values);
}

std::string TTableOutput::Close()
{
    if (!Sheet)
        return "";
    const std::string reason = Sheet->Close();
    return reason.empty() ? "" : Spreadsheet + ": " + reason;
}

std::string WriteDocument(std::ostream& out, const std::string& path, const std::string& document)
{
    if (path.empty()) {
        out << document;
        return "";
    }
    const int failure = ReplaceFile(path, document, 0600);
    return failure == 0 ? "" : path + " cannot be written: " + std::strerror(failure);
}
