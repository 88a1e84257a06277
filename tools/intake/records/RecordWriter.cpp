/*
 * Writes rows of values to a stream the caller owns, as CSV or as one JSON object a line. The
 * constructor keeps the columns and, for CSV, sends them through Write as the first row, so that
 * header fields are escaped like values. Write builds the whole line in memory, passing each value
 * to CsvField or JsonString, and puts it out in one go. Both escapers find control characters by
 * the same helper.
 */
#include "RecordWriter.h"

#include "Assertion.h"
#include "Utf8Text.h"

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
    // The JSON branch takes Columns[i] for each value, so a longer row would read past the names.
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

namespace {

bool StartsFormula(const std::string& value)
{
    return !value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos;
}

// The length of the control character at the start of the UTF-8 text, 0 when it starts
// with none: C0 but tab, CR and LF, DEL, and C1 (U+0080 to U+009F, "\xc2\x80" to "\xc2\x9f").
std::size_t ControlCharacterLength(std::string_view text)
{
    // Unsigned, or a byte such as 0xc3 would be negative where char is signed and pass for a
    // control character below 0x20.
    const auto first = static_cast<unsigned char>(text[0]);
    if ((first < 0x20 && first != '\t' && first != '\r' && first != '\n') || first == 0x7f)
        return 1;
    if (StartsWithC1Control(text))
        return 2;
    return 0;
}

} // namespace

std::string CsvField(const std::string& value)
{
    // The raw value is tested and the apostrophe goes inside any quotes: =1,2 becomes "'=1,2".
    std::string text = StartsFormula(value) ? "'" : "";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::size_t control = ControlCharacterLength(std::string_view(value).substr(i));
        text += control > 0 ? std::string(ReplacementCharacter) : std::string(1, value[i]);
        // U+0085 is two bytes and gives one replacement character; the loop's own step moves past
        // the last of them.
        i += control > 0 ? control - 1 : 0;
    }
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string JsonString(const std::string& value)
{
    std::string escaped = "\"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const std::size_t control = ControlCharacterLength(std::string_view(value).substr(i));
        if (c == '"' || c == '\\') {
            escaped += std::string("\\") + c;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            escaped += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (control > 0) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(value[i + control - 1]));
            escaped += code;
            i += control - 1;
        } else {
            escaped += c;
        }
    }
    return escaped + "\"";
}
