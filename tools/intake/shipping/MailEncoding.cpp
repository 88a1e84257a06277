/*
 * Fits free text into the headers and body of an e-mail. Header text first passes through OneLine,
 * so that no line break in it can start another header, and is then written as is or handed to
 * EncodedWords. Addresses are judged by IsPlainAddress, which splits them between IsDotAtom and
 * IsDomain; NamedAddress does not check its address itself. QuotedPrintable repairs the UTF-8,
 * splits the body into lines and has AppendQuotedPrintableLine encode each one.
 */
#include "MailEncoding.h"

#include "AsciiCharacters.h"
#include "TypedText.h"
#include "Utf8Text.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

namespace {

// An encoded word is at most 75 characters, and after "Subject: " a header line should stay
// within 78: 42 bytes of text are 56 characters of base64, 68 with "=?UTF-8?B?" and "?=".
constexpr std::size_t MostEncodedWordBytes = 42;
constexpr std::size_t MostHeaderLine = 78;
// A name written as is leaves its header line short enough with any plain address.
constexpr std::size_t MostPlainName = 40;
constexpr std::size_t MostQuotedPrintableLine = 76;
constexpr std::size_t MostAddress = 254;
constexpr std::size_t MostLocalPart = 64;
constexpr std::size_t MostLabel = 63;
constexpr std::string_view HexDigits = "0123456789ABCDEF";

bool IsAtext(char c)
{
    return IsAsciiLetterOrDigit(c) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsDotAtom(std::string_view text)
{
    if (text.empty() || text.front() == '.' || text.back() == '.' ||
        text.find("..") != std::string_view::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || IsAtext(c); });
}

// A name, never an IP address: no top-level domain is all digits, so "127.0.0.1" and
// "example.123" are refused.
bool IsDomain(std::string_view domain)
{
    std::size_t labels = 0;
    std::string_view label;
    std::size_t start = 0;
    // The bound includes the size, so that "example." yields an empty last label and is refused,
    // as is an empty domain.
    while (start <= domain.size()) {
        const std::size_t end = std::min(domain.find('.', start), domain.size());
        label = domain.substr(start, end - start);
        if (label.empty() || label.size() > MostLabel || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(),
                         [](char c) { return c == '-' || IsAsciiLetterOrDigit(c); }))
            return false;
        ++labels;
        start = end + 1;
    }
    // The label still holds the last one after the loop. "localhost" fails for having a single
    // label.
    return labels >= 2 && !std::all_of(label.begin(), label.end(), IsAsciiDigit);
}

// Encoded words of whole characters, folded one a line.
std::string EncodedWords(std::string_view text)
{
    std::string words;
    std::string_view rest = text;
    while (!rest.empty()) {
        // Each word is decoded on its own, so a character must not be split between two. Readers
        // drop the fold between neighbouring encoded words, so it adds no blank to the text.
        const std::string_view piece = Utf8Prefix(rest, rest.size(), MostEncodedWordBytes);
        const QByteArray bytes(piece.data(), static_cast<qsizetype>(piece.size()));
        words += (words.empty() ? "" : "\r\n ") + ("=?UTF-8?B?" + bytes.toBase64().toStdString() + "?=");
        rest.remove_prefix(piece.size());
    }
    return words;
}

// Stricter than the mail format: a name with a comma or a dot is encoded too, as a bare comma
// would separate two addresses.
bool IsPlainPhrase(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || IsAsciiLetterOrDigit(c); });
}

bool IsPlainUnstructured(std::string_view text)
{
    // Text holding "=?" could be read as an encoded word, so it is encoded even when it is
    // printable.
    return text.find("=?") == std::string_view::npos &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

void AppendQuotedPrintableLine(std::string& out, std::string_view line)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        // A blank or tab at the line's end is encoded, as "=20" or "=09", because mail transport
        // may strip trailing blanks.
        const bool literal =
            (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
        std::string token(1, line[i]);
        if (!literal)
            token = {'=', HexDigits[byte >> 4], HexDigits[byte & 0xf]};
        // Room for the soft break's "=" unless this is the line's end.
        if (length + token.size() > (last ? MostQuotedPrintableLine : MostQuotedPrintableLine - 1)) {
            // The reader removes "=" and the break after it. A token moves to the next line whole:
            // at length 74 a further "=C3" would make 77, more than the 75 allowed before a soft
            // break.
            out += "=\r\n";
            length = 0;
        }
        out += token;
        length += token.size();
    }
    out += "\r\n";
}

} // namespace

std::string OneLine(std::string_view text)
{
    // Invalid bytes become replacement characters here, so what follows works on proper text.
    const QString valid = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return OneLineText(valid).simplified().toStdString();
}

std::string TrimmedBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    // A text of blanks alone has to leave here, before npos enters the arithmetic below.
    if (first == std::string_view::npos)
        return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

bool IsPlainAddress(std::string_view address)
{
    // With two "@" the split is at the last one, and the first then fails as a character of the
    // local part.
    const std::size_t at = address.rfind('@');
    if (address.size() > MostAddress || at == std::string_view::npos || at > MostLocalPart)
        return false;
    return IsDotAtom(address.substr(0, at)) && IsDomain(address.substr(at + 1));
}

std::string NamedAddress(std::string_view name, std::string_view address)
{
    const std::string oneLine = OneLine(name);
    if (oneLine.empty())
        return std::string(address);
    const bool plain = IsPlainPhrase(oneLine) && oneLine.size() <= MostPlainName;
    const std::string phrase = plain ? oneLine : EncodedWords(oneLine);
    const std::size_t lineStart = phrase.rfind('\n');
    // Only the phrase's last line shares its line with the address. The 3 stands for " <" and ">":
    // a 10-character name and a 20-character address give 6 + 10 + 20 + 3 = 39, which fits.
    const std::size_t lastLine = phrase.size() - (lineStart == std::string::npos ? 0 : lineStart + 1);
    // "From: " and the address after the last word, or the address on a line of its own.
    const bool fits = std::string_view("From: ").size() + lastLine + address.size() + 3 <= MostHeaderLine;
    // The blank before "<" also marks the folded line as a continuation of the header.
    return phrase + (fits ? " <" : "\r\n <") + std::string(address) + ">";
}

std::string UnstructuredHeader(std::string_view text)
{
    const std::string oneLine = OneLine(text);
    // "Subject: " takes 9 characters, so up to 69 remain as is; a plain text of 70 is encoded,
    // since the words can be folded.
    if (IsPlainUnstructured(oneLine) &&
        oneLine.size() + std::string_view("Subject: ").size() <= MostHeaderLine)
        return oneLine;
    return EncodedWords(oneLine);
}

std::string MailDate(std::time_t time)
{
    // Fixed tables rather than strftime, whose day and month names follow the locale.
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&time, &utc);
    char date[64];
    std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  Days.at(static_cast<std::size_t>(utc.tm_wday)), utc.tm_mday,
                  Months.at(static_cast<std::size_t>(utc.tm_mon)), utc.tm_year + 1900, utc.tm_hour,
                  utc.tm_min, utc.tm_sec);
    return date;
}

std::string QuotedPrintable(std::string_view text)
{
    const std::string valid = ValidUtf8(text);
    std::string out;
    std::size_t start = 0;
    while (start < valid.size()) {
        const std::size_t end = std::min(valid.find_first_of("\r\n", start), valid.size());
        AppendQuotedPrintableLine(out, std::string_view(valid).substr(start, end - start));
        // CR LF is skipped as one break, or it would add an empty line. A text without a final
        // break puts start past the end and stops the loop, its last line having been given a CR
        // LF all the same.
        start = end + (valid.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}
