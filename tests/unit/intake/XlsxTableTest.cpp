// The order book's spreadsheet read back as a spreadsheet program reads it: the sheet's and
// the styles' XML out of the file, each cell's type, value and number format.
#include "XlsxTable.h"

#include "RunProgram.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct TCell {
    // The t attribute: "inlineStr" or "s" for a text, empty for a number.
    std::string Type;
    int Style = 0;
    // A number's value or a text's characters.
    std::string Value;
    bool Formula = false;
};

struct TSheet {
    std::map<std::string, TCell> Cells;
    std::string FrozenPane;
    std::string Filter;
};

struct TStyle {
    std::string NumberFormat;
    bool Bold = false;
};

QByteArray Part(const std::string& file, const char* part)
{
    return RunProgramForBytes("unzip", {"-p", QString::fromStdString(file), part});
}

// A text as a spreadsheet program shows it: "_x0041_" stands for the character it numbers.
std::string Unescaped(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool number = false;
        const uint code = text.mid(i + 2, 4).toUInt(&number, 16);
        if (text.mid(i, 2) == "_x" && text.mid(i + 6, 1) == "_" && number) {
            shown += QChar(static_cast<char16_t>(code));
            i += 6;
        } else {
            shown += text[i];
        }
    }
    return shown.toStdString();
}

std::string Attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(name).toString().toStdString();
}

TSheet ReadSheet(const std::string& file)
{
    TSheet sheet;
    QXmlStreamReader xml(Part(file, "xl/worksheets/sheet1.xml"));
    TCell* cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"c") {
            cell = &sheet.Cells[Attribute(xml, "r")];
            cell->Type = Attribute(xml, "t");
            cell->Style = xml.attributes().value("s").toInt();
        } else if (name == u"v" || name == u"t") {
            cell->Value += Unescaped(xml.readElementText());
        } else if (name == u"f") {
            cell->Formula = true;
        } else if (name == u"pane") {
            sheet.FrozenPane = Attribute(xml, "state") + " " + Attribute(xml, "topLeftCell");
        } else if (name == u"autoFilter") {
            sheet.Filter = Attribute(xml, "ref");
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

// The cell formats by their index, as a cell's s attribute names them.
std::vector<TStyle> ReadStyles(const std::string& file)
{
    QXmlStreamReader xml(Part(file, "xl/styles.xml"));
    std::map<std::string, std::string> numberFormats = {{"0", ""}};
    std::vector<bool> boldFonts;
    std::vector<TStyle> styles;
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"numFmt")
            numberFormats[Attribute(xml, "numFmtId")] = Attribute(xml, "formatCode");
        else if (name == u"font")
            boldFonts.push_back(false);
        else if (name == u"b" && !boldFonts.empty())
            boldFonts.back() = true;
        else if (name == u"cellXfs")
            inCellFormats = true;
        else if (name == u"xf" && inCellFormats)
            styles.push_back(
                {numberFormats[Attribute(xml, "numFmtId")],
                 boldFonts.at(static_cast<std::size_t>(xml.attributes().value("fontId").toInt()))});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return styles;
}

const std::vector<TXlsxColumn> Columns = {{"reference", TCellKind::Text},    {"zip", TCellKind::Text},
                                          {"phone", TCellKind::Text},        {"order-id", TCellKind::Text},
                                          {"last-name", TCellKind::Text},    {"paid-eur", TCellKind::Amount},
                                          {"booking-date", TCellKind::Date}, {"shipped", TCellKind::Date}};

TEST(XlsxTable, TextsStayTextAmountsAndDatesAreNumbersWithTheirFormats)
{
    TTemporaryDirectory folder;
    const std::string file = folder.Path + "orders.xlsx";
    TXlsxTableWriter writer(file, Columns);
    writer.AddRow({"RF18539007547034", "02826", "+48 42 000", "=HYPERLINK(\"http://x\")",
                   "Wei\xc3\x9f \xc5\x9e"
                   "ahin-Dvo\xc5\x99\xc3\xa1k \xf0\x9f\x98\x80",
                   "35.00", "2024-05-17", ""});
    writer.AddRow({"0012", "1e5", "  leading blanks ", "-1", "N\x01L\x7f \xff\xc2\x85", "-25.00",
                   "2024-02-29", "2024-05-18"});
    // What is no amount or no date stays as written, not lost; so does a day before March 1900,
    // which spreadsheet programs would read as the day before.
    writer.AddRow({"", "", "", "", "_x0041_ _x005f_", "35,00", "2023-02-29", "17.05.2024"});
    writer.AddRow({"short row", "", "", "", "", "", "1900-02-28", "1900-03-01"});
    // A cell holds 32,767 UTF-16 units: an emoji takes two. An amount past a spreadsheet's 15
    // digits would be shown rounded.
    std::string emoji;
    for (int i = 0; i < 20000; ++i)
        emoji += "\xf0\x9f\x98\x80";
    writer.AddRow({emoji, "", "", "", "", "999999999999999.99"});
    ASSERT_EQ(writer.Close(), "");

    const TSheet sheet = ReadSheet(file);
    const std::vector<TStyle> styles = ReadStyles(file);
    const auto style = [&styles](const TCell& cell) {
        return styles.at(static_cast<std::size_t>(cell.Style));
    };
    const auto cell = [&sheet](const char* reference) {
        const auto found = sheet.Cells.find(reference);
        return found == sheet.Cells.end() ? TCell{"<none>", 0, "", false} : found->second;
    };

    for (const char* header : {"A1", "B1", "E1", "F1", "G1", "H1"}) {
        EXPECT_EQ(cell(header).Type, "inlineStr") << header;
        EXPECT_TRUE(style(cell(header)).Bold) << header;
    }
    EXPECT_EQ(cell("G1").Value, "booking-date");
    EXPECT_EQ(sheet.FrozenPane, "frozen A2");
    EXPECT_EQ(sheet.Filter, "A1:H6");

    const std::pair<const char*, std::string> texts[] = {
        {"A2", "RF18539007547034"},
        {"B2", "02826"},
        {"C2", "+48 42 000"},
        {"D2", "=HYPERLINK(\"http://x\")"},
        {"E2", "Wei\xc3\x9f \xc5\x9e"
               "ahin-Dvo\xc5\x99\xc3\xa1k \xf0\x9f\x98\x80"},
        {"A3", "0012"},
        {"B3", "1e5"},
        {"C3", "  leading blanks "},
        {"D3", "-1"},
        // The sheet's XML cannot carry a control character or a byte that is not UTF-8.
        {"E3", "N\xef\xbf\xbdL\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd"},
        {"E4", "_x0041_ _x005f_"},
        {"F4", "35,00"},
        {"G4", "2023-02-29"},
        {"H4", "17.05.2024"},
        {"A5", "short row"},
        {"G5", "1900-02-28"},
        {"A6", emoji.substr(0, 16383 * 4)},
        {"F6", "999999999999999.99"}};
    for (const auto& [reference, text] : texts) {
        EXPECT_EQ(cell(reference).Type, "inlineStr") << reference;
        EXPECT_EQ(cell(reference).Value, text) << reference;
        EXPECT_FALSE(cell(reference).Formula) << reference;
        EXPECT_FALSE(style(cell(reference)).Bold) << reference;
    }

    const std::tuple<const char*, std::string, std::string> numbers[] = {
        {"F2", "35", "0.00"},          {"F3", "-25", "0.00"},         {"G2", "45429", "yyyy-mm-dd"},
        {"G3", "45351", "yyyy-mm-dd"}, {"H3", "45430", "yyyy-mm-dd"}, {"H5", "61", "yyyy-mm-dd"}};
    for (const auto& [reference, value, format] : numbers) {
        EXPECT_EQ(cell(reference).Type, "") << reference;
        EXPECT_EQ(std::stod(cell(reference).Value), std::stod(value)) << reference;
        EXPECT_EQ(style(cell(reference)).NumberFormat, format) << reference;
    }
    for (const char* blank : {"H2", "A4", "B5"})
        EXPECT_EQ(cell(blank).Type, "<none>") << blank;
}

TEST(XlsxTable, AFolderThatCannotBeWrittenIsNamedOnceAndAnUnclosedWriterLeavesNoFile)
{
    TTemporaryDirectory folder;
    const std::string missing = folder.Path + "missing/orders.xlsx";
    TXlsxTableWriter writer(missing, Columns);
    writer.AddRow({"RF18539007547034"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(writer.Close(), "No such file or directory");
    // The one line the tool writes is all the vendor reads of it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A spreadsheet written again stands whole, and nothing of its writing is left beside it;
    // a link planted where a temporary file might be written is not written through.
    const std::string kept = folder.Path + "kept.xlsx";
    const std::string victim = folder.Write("victim", "kept as it is");
    std::filesystem::create_symlink(victim, kept + ".part");
    for (const char* reference : {"RF18539007547034", "RF401001"}) {
        TXlsxTableWriter again(kept, Columns);
        again.AddRow({reference});
        EXPECT_EQ(again.Close(), "");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 3);
    std::ifstream victimFile(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victimFile), {}), "kept as it is");

    const std::string abandoned = folder.Path + "abandoned.xlsx";
    {
        TXlsxTableWriter unclosed(abandoned, Columns);
        unclosed.AddRow({"RF18539007547034"});
    }
    EXPECT_FALSE(std::filesystem::exists(abandoned));
}

// Spreadsheet programs count a 29 February 1900 that was not, so a serial day before March 1900
// reads one day early; such a day stays the text it is, and every other reads as written.
TEST(XlsxTable, LibreOfficeReadsEveryDayAsWritten)
{
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TTemporaryDirectory folder;
    const std::string file = folder.Path + "days.xlsx";
    TXlsxTableWriter writer(file, {{"day", TCellKind::Date}});
    const std::vector<std::string> days = {"1899-12-31", "1900-01-01", "1900-02-28",
                                           "1900-03-01", "1900-03-02", "2024-02-29"};
    for (const std::string& day : days)
        writer.AddRow({day});
    ASSERT_EQ(writer.Close(), "");
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(office, {"--headless",
                           "-env:UserInstallation=file://" + QString::fromStdString(folder.Path) + "profile",
                           "--convert-to", "csv", "--outdir", QString::fromStdString(folder.Path),
                           QString::fromStdString(file)});
    ASSERT_TRUE(process.waitForFinished(180000));
    std::vector<std::string> expected = {"day"};
    expected.insert(expected.end(), days.begin(), days.end());
    std::ifstream csv(folder.Path + "days.csv");
    std::vector<std::string> read;
    for (std::string line; std::getline(csv, line);)
        read.push_back(line);
    EXPECT_EQ(read, expected) << process.readAllStandardOutput().toStdString()
                              << process.readAllStandardError().toStdString();
}

// The file may grow to so many bytes, as on a disk that fills up; with the signal ignored, the
// writes fail as they do there.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &Kept), 0);
        rlimit limit = Kept;
        limit.rlim_cur = bytes;
        KeptSignal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Kept);
        std::signal(SIGXFSZ, KeptSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit Kept{};
    void (*KeptSignal)(int) = nullptr;
};

TEST(XlsxTable, ASheetAFullDiskCutShortIsAFailureAndLeavesNoFile)
{
    TTemporaryDirectory folder;
    // The sheet's rows, its temporary file and the workbook each meet the limit in one case.
    for (const rlim_t limit : {rlim_t{4 * 1024}, rlim_t{16 * 1024}, rlim_t{48 * 1024}}) {
        SCOPED_TRACE(limit);
        const std::string file = folder.Path + "orders.xlsx";
        TXlsxTableWriter writer(file, Columns);
        for (int row = 0; row < 5000; ++row)
            writer.AddRow({"RF18539007547034", std::to_string(row * 7919),
                           "+48 42 000 " + std::to_string(row), std::to_string(row * 104729 % 99991)});
        std::string error;
        {
            const TFileSizeLimit full(limit);
            error = writer.Close();
        }
        EXPECT_NE(error, "");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
    }
    // Unlimited, the same sheet is written whole.
    TXlsxTableWriter writer(folder.Path + "orders.xlsx", Columns);
    for (int row = 0; row < 5000; ++row)
        writer.AddRow({"RF18539007547034", std::to_string(row * 7919)});
    EXPECT_EQ(writer.Close(), "");
    EXPECT_EQ(ReadSheet(folder.Path + "orders.xlsx").Cells.at("B5001").Value, std::to_string(4999 * 7919));
}

} // namespace
