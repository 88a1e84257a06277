#pragma once

#include <array>
#include <string>
#include <string_view>

// An order code read back from a letter. The code names its format in its first line
// ("ORDER-CODE 4"; formats 1 to 3 were "BELMOTH-ORDER 1" to "BELMOTH-ORDER 3"); every further
// line is "key: value", a line break in a value written "\n" and a backslash "\\". A code cut
// to fit its symbol ends with "truncated: yes".

// The keys of an order, in the order every record lists them. Format 1 lacks reference and
// language, format 2 language; format 4 has the keys of format 3.
constexpr std::array<std::string_view, 22> OrderKeys = {
    "product",  "licences", "total-eur",  "total-usd", "payment",  "delivery", "order-id", "reference",
    "language", "date",     "first-name", "last-name", "address",  "zip",      "city",     "state",
    "country",  "email",    "phone",      "fax",       "comments", "info"};

struct TOrderRecord {
    // The values by the position of their key in OrderKeys, unescaped, valid UTF-8; the
    // reference in its canonical form (capitals, no blanks). A key given twice keeps its first
    // value.
    std::array<std::string, OrderKeys.size()> Values;
    // 1 to 4; 0 when the first line names a format this reader does not know.
    int Format = 0;
    bool Truncated = false;
    // The code does not keep to its format: the first line names another, or a line is no
    // "key: value", names a key the format lacks, gives a key again or out of its order, or
    // follows the line "truncated: yes", or that line says anything but "yes".
    bool UnknownFormat = false;

    const std::string& Value(std::string_view key) const;
};

// The position of a key in OrderKeys, and so of its value in a record; OrderKeys.size() for
// a key that is none of them.
std::size_t OrderKeyIndex(std::string_view key);

// Whether scanned bytes are an order code at all, a byte-order mark before its first line
// among them (ReadOrderCode gives such a code an unknown format); other codes on a letter (the
// bank's credit-transfer code) are not.
bool IsOrderCode(std::string_view code);

// The order in an order code. Keys it does not know and lines without a key are passed over
// (and make the format unknown); the keys a code's format lacks (the reference of format 1,
// the language of formats 1 and 2) are empty.
TOrderRecord ReadOrderCode(std::string_view code);
