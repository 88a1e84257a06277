#include "OrderCodeReading.h"

#include "CreditorReference.h"
#include "OrderCode.h"
#include "Utf8Text.h"

#include <algorithm>

namespace {

const std::string_view ByteOrderMark = "\xef\xbb\xbf";
// Letters printed before the format got a name of its own name the shipped product; they are
// still in the post and read as they were written.
const std::string_view EarlyFormatName = "BELMOTH-ORDER";
constexpr int LastEarlyFormat = 3;
const std::string_view TruncatedKey = "truncated";
const std::string_view ReferenceKey = "reference";

// The first format that has the key.
int FormatWithKey(std::string_view key)
{
    if (key == "language")
        return 3;
    return key == ReferenceKey ? 2 : 1;
}

// The name of the formats up to the version's.
std::string_view FormatName(int version)
{
    return version <= LastEarlyFormat ? EarlyFormatName : OrderCodeFormatName;
}

int KnownFormat(std::string_view firstLine)
{
    for (int version = 1; version <= OrderCodeFormat; ++version)
        if (firstLine == std::string(FormatName(version)) + " " + std::to_string(version))
            return version;
    return 0;
}

bool StartsFamily(std::string_view code, std::string_view name)
{
    return code.starts_with(name) && code.substr(name.size()).starts_with(' ');
}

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

} // namespace

std::size_t OrderKeyIndex(std::string_view key)
{
    return static_cast<std::size_t>(std::find(OrderKeys.begin(), OrderKeys.end(), key) - OrderKeys.begin());
}

const std::string& TOrderRecord::Value(std::string_view key) const
{
    return Values.at(OrderKeyIndex(key));
}

bool IsOrderCode(std::string_view code)
{
    // A byte-order mark is no part of the format, so such a code is read as one of an unknown
    // format (its values kept for the vendor to look at) rather than passed over as no order code.
    if (code.starts_with(ByteOrderMark))
        code.remove_prefix(ByteOrderMark.size());
    return StartsFamily(code, EarlyFormatName) || StartsFamily(code, OrderCodeFormatName);
}

TOrderRecord ReadOrderCode(std::string_view code)
{
    TOrderRecord record;
    const std::size_t firstEnd = std::min(code.find('\n'), code.size());
    const std::string_view format = code.substr(0, firstEnd);
    record.Format = KnownFormat(format);
    record.UnknownFormat = record.Format == 0;
    std::array<bool, OrderKeys.size()> given{};
    std::size_t lastIndex = 0;
    bool ended = false;
    std::size_t start = firstEnd;
    while (start < code.size()) {
        const std::size_t end = std::min(code.find('\n', start + 1), code.size());
        const std::string_view line = code.substr(start + 1, end - start - 1);
        start = end;
        const std::size_t colon = line.find(": ");
        const std::string_view key = line.substr(0, colon);
        const std::size_t index = OrderKeyIndex(key);
        if (ended || colon == std::string_view::npos) {
            record.UnknownFormat = true;
        } else if (key == TruncatedKey) {
            record.Truncated = line.substr(colon + 2) == "yes";
            record.UnknownFormat = record.UnknownFormat || !record.Truncated;
            ended = true;
        } else if (index == OrderKeys.size() || (record.Format != 0 && record.Format < FormatWithKey(key))) {
            record.UnknownFormat = true;
        } else {
            record.UnknownFormat = record.UnknownFormat || given[index] || index < lastIndex;
            lastIndex = index;
            if (!given[index])
                record.Values[index] = ValidUtf8(Unescaped(line.substr(colon + 2)));
            given[index] = true;
        }
    }
    std::string& reference = record.Values[OrderKeyIndex(ReferenceKey)];
    reference = CanonicalReference(reference);
    return record;
}
