#include "OrderCode.h"

#include "Utf8Text.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace {

const std::string_view Header = "BELMOTH-ORDER 1";
const std::string_view TruncatedLine = "\ntruncated: yes";

// The value with its line breaks (CR LF, CR or LF) and backslashes escaped.
std::string Escaped(std::string_view text)
{
    const std::string valid = ValidUtf8(text);
    std::string escaped;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n' || c == '\r') {
            escaped += "\\n";
            if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n')
                ++i;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

std::string Amount(long long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  (cents < 0 ? -cents : cents) / 100, (cents < 0 ? -cents : cents) % 100);
    return text;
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
            {"total-eur", Amount(values.TotalEuroCents)},
            {"total-usd", Amount(values.TotalDollarCents)},
            {"payment", std::string(PaymentName(values.Payment))},
            {"delivery", std::string(DeliveryName(values.Delivery))},
            {"order-id", Escaped(values.OrderId)},
            {"date", Escaped(values.Date)},
            {"first-name", Escaped(values.FirstName)},
            {"last-name", Escaped(values.LastName)},
            {"address", Escaped(Joined(values.AddressLines))},
            {"zip", Escaped(values.Zip)},
            {"city", Escaped(values.City)},
            {"state", Escaped(values.State)},
            {"country", Escaped(values.Country)},
            {"email", Escaped(values.Email)},
            {"phone", Escaped(values.Phone)},
            {"fax", Escaped(values.Fax)},
            {"comments", Escaped(Joined(values.CommentLines))},
            {"info", Escaped(Joined(values.InfoLines))}};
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

} // namespace

std::string OrderCodePayload(const TOrderCodeValues& values, std::size_t capacity)
{
    std::string payload(Header);
    const std::vector<TField> fields = Fields(values);
    std::size_t whole = payload.size();
    for (const auto& [key, value] : fields)
        whole += 1 + key.size() + 2 + value.size();
    const bool fits = whole <= capacity;
    const std::size_t budget = fits ? capacity : capacity - std::min(capacity, TruncatedLine.size());
    for (const auto& [key, value] : fields) {
        // Appended, not added to a literal: that makes GCC 12 at -O3 warn of a copy that overlaps.
        const std::string start = std::string("\n").append(key).append(": ");
        if (payload.size() + start.size() > budget)
            break;
        const std::string_view part = EscapedPrefix(value, budget - payload.size() - start.size());
        payload += start;
        payload += part;
        if (part.size() < value.size())
            break;
    }
    if (!fits)
        payload += TruncatedLine;
    return payload;
}
