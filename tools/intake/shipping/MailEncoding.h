#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The pieces of an e-mail that must keep to its format whatever text goes into them.

// The text as one line: every line break and control character a blank, runs of blanks one,
// none at either end.
std::string OneLine(std::string_view text);

// The text without blanks (spaces, tabs and the carriage returns of CR LF lines) at either end.
std::string TrimmedBlanks(std::string_view text);

// One plain address, "local@example.org": a dot-atom of at most 64 characters before "@"
// (RFC 5322 atext, no dot at either end or twice), a domain of two or more ASCII labels of
// letters, digits and "-", the last not all digits; no name, comment, quoting, route, IP
// address or second address, at most 254 characters.
bool IsPlainAddress(std::string_view address);

// "Name <address>" with the name as is when it holds only ASCII letters, digits and blanks,
// else as encoded words (RFC 2047, UTF-8, base64); the address alone without a name.
std::string NamedAddress(std::string_view name, std::string_view address);

// A Subject's text as is when it is printable ASCII holding no "=?", else as encoded words;
// long texts folded onto continuation lines.
std::string UnstructuredHeader(std::string_view text);

// "Wed, 16 Dec 2026 18:36:08 +0000", in UTC and English whatever the locale.
std::string MailDate(std::time_t time);

// The UTF-8 text's lines (ending in LF, CR LF or CR) in quoted-printable (RFC 2045), lines
// ending in CR LF, none longer than 76 characters.
std::string QuotedPrintable(std::string_view text);
