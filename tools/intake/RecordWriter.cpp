#include "RecordWriter.h"

#include "Assertion.h"

#include <cstdio>
#include <utility>

TRecordWriter::TRecordWriter(std::ostream& out, TFormat format, std::vector<std::string> columns)
    : Out(out), Format(format), Columns(std::move(columns))
{
    if (Format == TFormat::Csv)
        Write(Columns);
}

void TRecordWriter::Write(const std::vector<std::string>& values)
{
    BELMOTH_ASSERT(values.size() == Columns.size());
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Format == TFormat::Csv)
            line += (i > 0 ? "," : "") + CsvField(values[i]);
        else
            line += (i > 0 ? "," : "{") + JsonString(Columns[i]) + ":" + JsonString(values[i]);
    }
    Out << line << (Format == TFormat::Csv ? "\r\n" : "}\n");
    Out.flush();
}

std::string CsvField(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (const char c : value)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string JsonString(const std::string& value)
{
    std::string escaped = "\"";
    for (const char c : value) {
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
                escaped += code;
            } else {
                escaped += c;
            }
        }
    }
    return escaped + "\"";
}
