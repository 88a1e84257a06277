/*
 * Reads an order code, a format line followed by "key: value" lines, into a record. Reading does
 * not stop at what it does not know: another format only sets a flag, and lines without ": " or
 * with an unknown key are passed over. When a key is repeated, its last line wins.
 */
#include "OrderCodeReading.h"

#include "Utf8Text.h"

#include <algorithm>

namespace {

const std::string_view FormatPrefix = "BELMOTH-ORDER ";
const std::string_view KnownFormats[] = {"BELMOTH-ORDER 1", "BELMOTH-ORDER 2"};
const std::string_view TruncatedKey = "truncated";

// Works in one pass from the left, so an escaped backslash followed by an n stays a backslash and
// an n. A backslash before any other character, or at the end, is kept.
std::string Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
            text += value[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Gives OrderKeys.size() for an unknown key, which callers must expect.
std::size_t KeyIndex(std::string_view key)
{
    return static_cast<std::size_t>(std::find(OrderKeys.begin(), OrderKeys.end(), key) - OrderKeys.begin());
}

} // namespace

const std::string& TOrderRecord::Value(std::string_view key) const
{
    return Values.at(KeyIndex(key));
}

bool IsOrderCode(std::string_view code)
{
    return code.starts_with(FormatPrefix);
}

TOrderRecord ReadOrderCode(std::string_view code)
{
    TOrderRecord record;
    const std::size_t firstEnd = std::min(code.find('\n'), code.size());
    const std::string_view format = code.substr(0, firstEnd);
    record.UnknownFormat =
        std::find(std::begin(KnownFormats), std::end(KnownFormats), format) == std::end(KnownFormats);
    // start stands on the line break before the next line, hence the + 1 below.
    std::size_t start = firstEnd;
    while (start < code.size()) {
        const std::size_t end = std::min(code.find('\n', start + 1), code.size());
        const std::string_view line = code.substr(start + 1, end - start - 1);
        start = end;
        // The first ": " divides the line, so a value may itself contain one.
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        const std::string_view value = line.substr(colon + 2);
        if (key == TruncatedKey) {
            record.Truncated = value == "yes";
            continue;
        }
        const std::size_t index = KeyIndex(key);
        if (index < OrderKeys.size())
            record.Values[index] = ValidUtf8(Unescaped(value));
    }
    return record;
}
