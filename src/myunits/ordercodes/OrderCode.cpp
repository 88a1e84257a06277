#include "OrderCode.h"

#include "Cents.h"
#include "JoinedText.h"
#include "TypedText.h"
#include "Utf8Text.h"

#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

const std::string_view TruncatedLine = "\ntruncated: yes";

// The value with every kind of line break written "\n" and backslashes doubled; no control
// character is left, so no reader can split a value into lines of its own.
std::string Escaped(std::string_view text)
{
    const QString valid = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QStringList lines = TextLines(valid);
    std::string escaped;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            escaped += "\\n";
        escaped += QString(lines[i]).replace(u'\\', QStringLiteral("\\\\")).toStdString();
    }
    return escaped;
}

std::string_view PaymentName(TLetterPayment payment)
{
    switch (payment) {
    case TLetterPayment::Cash:
        return "cash";
    case TLetterPayment::Check:
        return "check";
    case TLetterPayment::WireTransfer:
        return "wire-transfer";
    }
    return "";
}

std::string_view DeliveryName(TLetterDelivery delivery)
{
    switch (delivery) {
    case TLetterDelivery::Email:
        return "email";
    case TLetterDelivery::Postal:
        return "postal";
    case TLetterDelivery::CD:
        return "cd";
    }
    return "";
}

using TField = std::pair<std::string_view, std::string>;

std::vector<TField> Fields(const TOrderCodeValues& values)
{
    return {{"product", Escaped(values.AppName)},
            {"licences", std::to_string(values.Licences)},
            {"total-eur", CentsText(values.TotalEuroCents)},
            {"total-usd", CentsText(values.TotalDollarCents)},
            {"payment", std::string(PaymentName(values.Payment))},
            {"delivery", std::string(DeliveryName(values.Delivery))},
            {"order-id", Escaped(values.OrderId)},
            {"reference", Escaped(values.Reference)},
            {"language", values.IsEnglish ? "en" : "de"},
            {"date", Escaped(values.Date)},
            {"first-name", Escaped(values.FirstName)},
            {"last-name", Escaped(values.LastName)},
            {"address", Escaped(Joined(values.AddressLines, "\n"))},
            {"zip", Escaped(values.Zip)},
            {"city", Escaped(values.City)},
            {"state", Escaped(values.State)},
            {"country", Escaped(values.Country)},
            {"email", Escaped(values.Email)},
            {"phone", Escaped(values.Phone)},
            {"fax", Escaped(values.Fax)},
            {"comments", Escaped(Joined(values.CommentLines, "\n"))},
            {"info", Escaped(Joined(values.InfoLines, "\n"))}};
}

// The longest start of an escaped value within maxBytes that ends neither inside a character
// nor inside an escape.
std::string_view EscapedPrefix(std::string_view value, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    while (bytes < value.size()) {
        const std::size_t size = value[bytes] == '\\' ? 2 : Utf8CharacterSize(value.substr(bytes));
        if (bytes + size > maxBytes)
            break;
        bytes += size;
    }
    return value.substr(0, bytes);
}

// Cuts the values so that together they take at most budget bytes: every value longer than
// one limit is cut to it, the limit as high as the budget allows, so the longest values give
// way and each keeps its start.
void ShortenLongest(std::vector<std::string_view*>& values, std::size_t budget)
{
    const auto total = [&values](std::size_t limit) {
        std::size_t bytes = 0;
        for (const std::string_view* value : values)
            bytes += EscapedPrefix(*value, limit).size();
        return bytes;
    };
    std::size_t low = 0;
    std::size_t high = 0;
    for (const std::string_view* value : values)
        high = std::max(high, value->size());
    while (low < high) {
        const std::size_t limit = low + (high - low + 1) / 2;
        if (total(limit) <= budget)
            low = limit;
        else
            high = limit - 1;
    }
    for (std::string_view* value : values)
        *value = EscapedPrefix(*value, low);
}

bool GivesWayFirst(std::string_view key)
{
    return key == "comments" || key == "info";
}

} // namespace

std::string OrderCodePayload(const TOrderCodeValues& values, std::size_t capacity)
{
    const std::vector<TField> fields = Fields(values);
    const std::string header = std::string(OrderCodeFormatName) + " " + std::to_string(OrderCodeFormat);
    std::vector<std::string_view> written;
    std::size_t lines = header.size();
    std::size_t whole = 0;
    for (const auto& [key, value] : fields) {
        written.push_back(value);
        lines += 1 + key.size() + 2;
        whole += value.size();
    }
    const bool fits = lines + whole <= capacity;
    if (!fits) {
        const std::size_t budget = capacity - std::min(capacity, lines + TruncatedLine.size());
        std::vector<std::string_view*> first;
        std::vector<std::string_view*> then;
        std::size_t keptWhole = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            (GivesWayFirst(fields[i].first) ? first : then).push_back(&written[i]);
            keptWhole += GivesWayFirst(fields[i].first) ? 0 : written[i].size();
        }
        if (keptWhole <= budget) {
            ShortenLongest(first, budget - keptWhole);
        } else {
            ShortenLongest(first, 0);
            ShortenLongest(then, budget);
        }
    }
    std::string payload(header);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Appended, not added to a literal: that makes GCC 12 at -O3 warn of a copy that overlaps.
        const std::string line = std::string("\n").append(fields[i].first).append(": ").append(written[i]);
        // Only a capacity too small for the keys themselves leaves keys out.
        if (!fits && payload.size() + line.size() + TruncatedLine.size() > capacity)
            break;
        payload += line;
    }
    if (!fits)
        payload += TruncatedLine;
    return payload;
}
