// Records as a spreadsheet and a JSON reader take them: every value arrives whole, whatever
// the customer typed.
#include "RecordWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct TEscapeCase {
    std::string Value;
    std::string Csv;
    std::string Json;
};

TEST(RecordWriter, EscapesEachValueForCsvAndJson)
{
    const TEscapeCase cases[] = {
        {"plain", "plain", "\"plain\""},
        {"", "", "\"\""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \\\"hi\\\"\""},
        {"two\nlines", "\"two\nlines\"", "\"two\\nlines\""},
        {"cr\rlf\r\n", "\"cr\rlf\r\n\"", "\"cr\\rlf\\r\\n\""},
        {"back\\slash", "back\\slash", "\"back\\\\slash\""},
        {"tab\tbell\x07", "tab\tbell\xef\xbf\xbd", "\"tab\\tbell\\u0007\""},
        {"\xc5\x81\xc3\xb3\xc5\xba; x", "\xc5\x81\xc3\xb3\xc5\xba; x", "\"\xc5\x81\xc3\xb3\xc5\xba; x\""},
    };
    for (const TEscapeCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(CsvField(c.Value), c.Csv);
        EXPECT_EQ(JsonString(c.Value), c.Json);
        const QJsonDocument parsed =
            QJsonDocument::fromJson(QByteArray::fromStdString("{\"v\":" + c.Json + "}"));
        EXPECT_EQ(parsed.object().value("v").toString().toStdString(), c.Value);
    }
}

TEST(RecordWriter, CsvGuardsFormulasAndControlCharactersWhileJsonKeepsTheValueExact)
{
    using namespace std::string_literals;
    const TEscapeCase cases[] = {
        {"=1+2", "'=1+2", "\"=1+2\""},
        {"+48 42 000", "'+48 42 000", "\"+48 42 000\""},
        {"-25.00", "'-25.00", "\"-25.00\""},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)", "\"@SUM(A1:A9)\""},
        {"\t=1", "'\t=1", "\"\\t=1\""},
        {"\r=1", "\"'\r=1\"", "\"\\r=1\""},
        {"=HYPERLINK(\"http://x.example\",\"y\")", "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"y\"\")\"",
         "\"=HYPERLINK(\\\"http://x.example\\\",\\\"y\\\")\""},
        {"a=b-c", "a=b-c", "\"a=b-c\""},
        {"NUL\0in"s, "NUL\xef\xbf\xbdin", "\"NUL\\u0000in\""},
        {"\x1b[2Jclear", "\xef\xbf\xbd[2Jclear", "\"\\u001b[2Jclear\""},
        {"del\x7f", "del\xef\xbf\xbd", "\"del\\u007f\""},
        {"next line\xc2\x85", "next line\xef\xbf\xbd", "\"next line\\u0085\""},
        {"no\xc2\xa0"
         "break",
         "no\xc2\xa0"
         "break",
         "\"no\xc2\xa0"
         "break\""},
        {"\x01=1", "\xef\xbf\xbd=1", "\"\\u0001=1\""},
    };
    for (const TEscapeCase& c : cases) {
        SCOPED_TRACE(c.Csv);
        EXPECT_EQ(CsvField(c.Value), c.Csv);
        EXPECT_EQ(JsonString(c.Value), c.Json);
        const QJsonDocument parsed =
            QJsonDocument::fromJson(QByteArray::fromStdString("{\"v\":" + c.Json + "}"));
        EXPECT_EQ(parsed.object().value("v").toString().toStdString(), c.Value);
    }
}

TEST(RecordWriter, CsvHasAHeaderAndCrLfBetweenRecords)
{
    std::ostringstream out;
    TRecordWriter writer(out, TRecordWriter::TFormat::Csv, {"source", "comments"});
    writer.Write({"post.pdf#1", "first\nsecond"});
    writer.Write({"scan,2.png", ""});
    EXPECT_EQ(out.str(), "source,comments\r\npost.pdf#1,\"first\nsecond\"\r\n\"scan,2.png\",\r\n");
}

TEST(RecordWriter, JsonLinesNameEveryValueInTheColumnsOrder)
{
    std::ostringstream out;
    TRecordWriter writer(out, TRecordWriter::TFormat::JsonLines, {"source", "check"});
    writer.Write({"a.png", "ok"});
    writer.Write({"b\"c.png", "truncated;duplicate"});
    EXPECT_EQ(out.str(), "{\"source\":\"a.png\",\"check\":\"ok\"}\n"
                         "{\"source\":\"b\\\"c.png\",\"check\":\"truncated;duplicate\"}\n");
}

} // namespace
