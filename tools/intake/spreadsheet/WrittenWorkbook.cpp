/*
 * Reads a workbook back and tells whether its first sheet is there to the end. FindSheet goes from
 * the zip's end record through its directory to the sheet's bytes, LastRowOnward unpacks them but
 * keeps only the tail, and WrittenWorkbookProblem checks that tail's row number and closing tag.
 * Apart from a file that cannot be opened, every failure gives the same answer, CutShort.
 */
#include "WrittenWorkbook.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view SheetName = "xl/worksheets/sheet1.xml";
// The size of an end record without a comment; a zip that carries a comment after it is not
// recognised.
constexpr std::size_t EndRecordSize = 22;
constexpr std::uint32_t EndRecordSignature = 0x06054b50;
constexpr std::uint32_t DirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::size_t DirectoryEntrySize = 46;
constexpr std::size_t LocalHeaderSize = 30;
constexpr int Stored = 0;
constexpr int Deflated = 8;
constexpr std::string_view RowStart = "<row r=\"";
constexpr std::string_view SheetEnd = "</worksheet>";

const std::string CutShort = "the file was not written in full; is the disk full?";

// The little-endian number of size bytes at offset, none when the file ends before.
std::optional<std::uint32_t> Number(std::string_view bytes, std::size_t offset, std::size_t size)
{
    // The offset is tested first, so that the subtraction cannot wrap below zero.
    if (offset > bytes.size() || bytes.size() - offset < size)
        return std::nullopt;
    std::uint32_t value = 0;
    // Goes from the last byte to the first, so the bytes 50 4B 05 06 give 0x06054b50.
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Where the sheet's compressed bytes lie in the zip, with their method; none when the
// directory does not hold them where it says.
struct TEntry {
    // A view into the zip's bytes, which must outlive it.
    std::string_view Data;
    int Method = -1;
};

std::optional<TEntry> FindSheet(std::string_view zip)
{
    if (zip.size() < EndRecordSize || Number(zip, zip.size() - EndRecordSize, 4) != EndRecordSignature)
        return std::nullopt;
    const std::size_t end = zip.size() - EndRecordSize;
    const std::optional<std::uint32_t> size = Number(zip, end + 12, 4);
    const std::optional<std::uint32_t> start = Number(zip, end + 16, 4);
    // The directory has to end exactly where the end record starts, so bytes missing or added
    // before that record show here.
    if (!size || !start || std::size_t{*start} + *size != end)
        return std::nullopt;
    for (std::size_t at = *start; at + DirectoryEntrySize <= end;) {
        const auto field = [&](std::size_t offset, std::size_t bytes) {
            // The loop's condition keeps the entry's 46 fixed bytes inside the file, so the
            // fallback 0 does not hide a short read.
            return Number(zip, at + offset, bytes).value_or(0);
        };
        if (field(0, 4) != DirectoryEntrySignature)
            return std::nullopt;
        const std::size_t nameSize = field(28, 2);
        const std::string_view name = zip.substr(at + DirectoryEntrySize, nameSize);
        if (name == SheetName) {
            const std::size_t local = field(42, 4);
            if (Number(zip, local, 4) != LocalHeaderSignature)
                return std::nullopt;
            // The lengths of name and extra field are taken from the local header, as its extra
            // field may differ from the directory's. With the 24 characters of SheetName and no
            // extra field, the data starts 54 bytes after the header.
            const std::size_t data = local + LocalHeaderSize + Number(zip, local + 26, 2).value_or(0) +
                                     Number(zip, local + 28, 2).value_or(0);
            const std::size_t compressed = field(20, 4);
            if (data > zip.size() || zip.size() - data < compressed)
                return std::nullopt;
            return TEntry{zip.substr(data, compressed), static_cast<int>(field(10, 2))};
        }
        // Steps over the name, the extra field and the comment, whose lengths vary from entry to
        // entry.
        at += DirectoryEntrySize + nameSize + field(30, 2) + field(32, 2);
    }
    return std::nullopt;
}

// The sheet's text from its last row on, or none when it cannot be unpacked to its end.
std::optional<std::string> LastRowOnward(const TEntry& entry)
{
    std::string kept;
    // Drops what lies before the last row start seen so far, so memory holds little more than one
    // row and one chunk. While there is none, the last 8 characters stay, so that a start split
    // between two chunks is still found.
    const auto keep = [&kept](std::string_view text) {
        kept.append(text);
        if (const std::size_t row = kept.rfind(RowStart); row != std::string::npos)
            kept.erase(0, row);
        else if (kept.size() > RowStart.size())
            kept.erase(0, kept.size() - RowStart.size());
    };
    if (entry.Method == Stored) {
        keep(entry.Data);
        return kept;
    }
    if (entry.Method != Deflated)
        return std::nullopt;
    z_stream stream{};
    // Negative window bits make zlib expect raw deflate data, as a zip holds it, without the zlib
    // header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.Data.data()));
    stream.avail_in = static_cast<uInt>(entry.Data.size());
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        keep(std::string_view(chunk, sizeof chunk - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    // Data that stops early ends the loop with Z_BUF_ERROR and damaged data with another error;
    // only Z_STREAM_END proves that the sheet was unpacked whole.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return kept;
}

} // namespace

std::string WrittenWorkbookProblem(const std::string& path, unsigned lastRow)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "the written file cannot be read back";
    const std::string zip((std::istreambuf_iterator<char>(file)), {});
    const std::optional<TEntry> sheet = FindSheet(zip);
    const std::optional<std::string> tail = sheet ? LastRowOnward(*sheet) : std::nullopt;
    if (!tail || !tail->starts_with(RowStart))
        return CutShort;
    unsigned row = 0;
    const char* digits = tail->data() + RowStart.size();
    const auto [end, error] = std::from_chars(digits, tail->data() + tail->size(), row);
    const std::size_t sheetEnd = tail->rfind(SheetEnd);
    // After the closing tag only line breaks may follow.
    const bool ends = sheetEnd != std::string::npos &&
                      tail->find_first_not_of("\r\n", sheetEnd + SheetEnd.size()) == std::string::npos;
    // For lastRow 12 the tail must start with <row r="12". Reading *end is valid even when the
    // digits run to the end of the tail, as a std::string ends in a NUL there.
    if (error != std::errc() || *end != '"' || row != lastRow || !ends)
        return CutShort;
    return "";
}
