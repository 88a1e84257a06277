#include "XlsxTable.h"

#include "Cents.h"
#include "PathFolder.h"
#include "Utf8Text.h"
#include "WrittenWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one cell holds at most, in UTF-16 code units (a character past U+FFFF takes two);
// spreadsheet programs refuse a longer text.
constexpr std::size_t MostCellUnits = 32767;
// A spreadsheet keeps 15 significant digits of a number; an amount of more cents than that
// would be shown rounded, so it stays the text it is.
constexpr long long MostExactCents = 999'999'999'999'999;
// The workbook is written under this name in its folder of its own, named after the file with
// this ending and six characters of mkdtemp's.
constexpr std::string_view StagingEnding = ".part-";
constexpr std::string_view StagedName = "sheet.xlsx";
constexpr std::size_t StagingLetters = 6;
// Spreadsheet programs count 1900 as a leap year, as the first of them did: a serial number
// before this day names the day before the one it should.
constexpr std::chrono::year_month_day FirstTrueSerialDay{std::chrono::year(1900), std::chrono::March,
                                                         std::chrono::day(1)};

// The sheet writes a character by its number as "_x0001_"; a text that holds such a sequence
// itself keeps it by escaping its underscore ("_x005F_").
bool LooksLikeEscape(std::string_view text)
{
    return text.size() >= 7 && text.starts_with("_x") && text[6] == '_' &&
           text.substr(2, 4).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

// The longest start of valid UTF-8 that a cell holds.
std::string_view CellPrefix(std::string_view text)
{
    std::size_t units = 0;
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        const std::size_t size = Utf8CharacterSize(text.substr(bytes));
        units += size == 4 ? 2 : 1;
        if (units > MostCellUnits)
            break;
        bytes += size;
    }
    return text.substr(0, bytes);
}

// Control characters other than tab, LF and CR (C0, DEL, C1), which the sheet's XML cannot
// carry or a reader does not show, U+FFFE and U+FFFF become the replacement character; so do
// bytes that are not UTF-8.
std::string CellText(std::string_view value)
{
    const std::string valid = ValidUtf8(value);
    const std::string_view kept = CellPrefix(valid);
    std::string text;
    text.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(kept[i]);
        const bool c1 = StartsWithC1Control(kept.substr(i));
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            text += ReplacementCharacter;
        } else if (c1) {
            text += ReplacementCharacter;
            ++i;
        } else if (kept.substr(i, 3) == "\xef\xbf\xbe" || kept.substr(i, 3) == "\xef\xbf\xbf") {
            text += ReplacementCharacter;
            i += 2;
        } else if (LooksLikeEscape(kept.substr(i))) {
            text += "_x005F";
            text += kept[i];
        } else {
            text += kept[i];
        }
    }
    return text;
}

std::optional<double> Amount(std::string_view value)
{
    const bool negative = value.starts_with('-');
    const std::optional<long long> cents = ParseCents(value.substr(negative ? 1 : 0));
    if (!cents || *cents > MostExactCents)
        return std::nullopt;
    return static_cast<double>(negative ? -*cents : *cents) / 100.0;
}

std::optional<int> Number(std::string_view digits)
{
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('-'))
        return std::nullopt;
    return number;
}

// A calendar day in the years a spreadsheet's dates cover, written "2024-05-17".
std::optional<lxw_datetime> Date(std::string_view value)
{
    if (value.size() != 10 || value[4] != '-' || value[7] != '-')
        return std::nullopt;
    const std::optional<int> year = Number(value.substr(0, 4));
    const std::optional<int> month = Number(value.substr(5, 2));
    const std::optional<int> day = Number(value.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok() || date < FirstTrueSerialDay)
        return std::nullopt;
    return lxw_datetime{*year, *month, *day, 0, 0, 0.0};
}

// Wide enough for the header and for a date or an amount, which a narrow column shows as "###".
double ColumnWidth(const TXlsxColumn& column)
{
    return std::max(12.0, static_cast<double>(Utf8Length(column.Name)) + 4.0);
}

bool IsStagingName(std::string_view name, std::string_view file)
{
    return name.size() == file.size() + StagingEnding.size() + StagingLetters && name.starts_with(file) &&
           name.substr(file.size(), StagingEnding.size()) == StagingEnding;
}

// Removes the staging folders that runs killed while writing this file left beside it: a
// folder of this name's pattern, the user's own and no link, that no live run holds locked,
// with the partial workbook in it. Anything else there, or in one, stays as it is.
void RemoveLeftStaging(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string file = std::filesystem::path(path).filename().native();
    const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    DIR* entries = ::fdopendir(::dup(parent));
    while (const dirent* entry = entries != nullptr ? ::readdir(entries) : nullptr) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (!IsStagingName(name, file) ||
            ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        const int staging = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (staging < 0)
            continue;
        if (::flock(staging, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(staging, std::string(StagedName).c_str(), 0);
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        }
        ::close(staging);
    }
    if (entries != nullptr)
        ::closedir(entries);
    ::close(parent);
}

} // namespace

TXlsxTableWriter::TXlsxTableWriter(const std::string& path, std::vector<TXlsxColumn> columns)
    : Path(path), Columns(std::move(columns))
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The workbook is written in a folder of its own beside the name, which no one else can
    // write in: nothing planted at a temporary name (a symbolic link) is written through, two
    // runs do not write over each other, and a folder that cannot be written is named once, in
    // the system's words, and not also by the library on standard error.
    RemoveLeftStaging(Path);
    std::string staging = Path + std::string(StagingEnding) + std::string(StagingLetters, 'X');
    if (::mkdtemp(staging.data()) == nullptr) {
        Fail(std::strerror(errno));
        return;
    }
    Staging = staging;
    // Held while the folder is in use, so that another run's clearing up leaves it alone.
    StagingLock = ::open(Staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (StagingLock < 0 || ::flock(StagingLock, LOCK_EX | LOCK_NB) != 0) {
        Fail(std::strerror(errno));
        return;
    }
    Workbook = workbook_new_opt(PartialPath().c_str(), &options);
    if (Workbook == nullptr) {
        Fail("no temporary file can be made");
        return;
    }
    Sheet = workbook_add_worksheet(Workbook, nullptr);
    lxw_format* bold = workbook_add_format(Workbook);
    format_set_bold(bold);
    AmountFormat = workbook_add_format(Workbook);
    format_set_num_format(AmountFormat, "0.00");
    DateFormat = workbook_add_format(Workbook);
    format_set_num_format(DateFormat, "yyyy-mm-dd");
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const auto column = static_cast<lxw_col_t>(i);
        worksheet_set_column(Sheet, column, column, ColumnWidth(Columns[i]), nullptr);
    }
    for (std::size_t i = 0; i < Columns.size(); ++i)
        worksheet_write_string(Sheet, 0, static_cast<lxw_col_t>(i), CellText(Columns[i].Name).c_str(), bold);
    LastRow = Columns.empty() ? 0 : 1;
    worksheet_freeze_panes(Sheet, 1, 0);
}

TXlsxTableWriter::~TXlsxTableWriter()
{
    if (Workbook != nullptr)
        lxw_workbook_free(Workbook);
    RemoveStaging();
}

void TXlsxTableWriter::AddRow(const std::vector<std::string>& values)
{
    if (Workbook == nullptr || !Error.empty())
        return;
    ++Rows;
    for (std::size_t i = 0; i < std::min(values.size(), Columns.size()); ++i)
        WriteCell(static_cast<int>(i), values[i]);
}

void TXlsxTableWriter::WriteCell(int column, const std::string& value)
{
    if (value.empty())
        return;
    const auto col = static_cast<lxw_col_t>(column);
    lxw_error written = LXW_NO_ERROR;
    const TCellKind kind = Columns[static_cast<std::size_t>(column)].Kind;
    if (const std::optional<double> amount = kind == TCellKind::Amount ? Amount(value) : std::nullopt) {
        written = worksheet_write_number(Sheet, Rows, col, *amount, AmountFormat);
    } else if (std::optional<lxw_datetime> date = kind == TCellKind::Date ? Date(value) : std::nullopt) {
        written = worksheet_write_datetime(Sheet, Rows, col, &*date, DateFormat);
    } else {
        written = worksheet_write_string(Sheet, Rows, col, CellText(value).c_str(), nullptr);
    }
    if (written != LXW_NO_ERROR)
        Fail(lxw_strerror(written));
    LastRow = Rows + 1;
}

std::string TXlsxTableWriter::PartialPath() const
{
    return Staging + "/" + std::string(StagedName);
}

void TXlsxTableWriter::RemoveStaging()
{
    if (Staging.empty())
        return;
    std::remove(PartialPath().c_str());
    ::rmdir(Staging.c_str());
    Staging.clear();
    if (StagingLock >= 0)
        ::close(StagingLock);
    StagingLock = -1;
}

void TXlsxTableWriter::Fail(const std::string& reason)
{
    if (Error.empty())
        Error = reason;
}

std::string TXlsxTableWriter::Close()
{
    if (Workbook == nullptr)
        return Error;
    if (!Error.empty())
        return Error;
    const auto lastColumn = static_cast<lxw_col_t>(Columns.empty() ? 0 : Columns.size() - 1);
    worksheet_autofilter(Sheet, 0, 0, Rows, lastColumn);
    errno = 0;
    const lxw_error closed = workbook_close(Workbook);
    const int cause = errno;
    Workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        Fail(closed == LXW_ERROR_CREATING_XLSX_FILE && cause != 0 ? std::strerror(cause)
                                                                  : lxw_strerror(closed));
    else if (const std::string problem = WrittenWorkbookProblem(PartialPath(), LastRow); !problem.empty())
        Fail(problem);
    // The sheet holds the customers' addresses: for its owner's eyes alone, as the book is.
    else if (::chmod(PartialPath().c_str(), 0600) != 0)
        Fail(std::strerror(errno));
    else if (std::rename(PartialPath().c_str(), Path.c_str()) != 0)
        Fail(std::strerror(errno));
    RemoveStaging();
    return Error;
}
