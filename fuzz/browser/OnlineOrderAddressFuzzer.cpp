#include "OnlineOrderAddresses.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Whatever the customer types, the vendor's or the affiliate's script finds exactly the keys the
// address was built with, and decoding a value gives back the text the order put there. Where the
// customer typed no "&", the address is encoded exactly as its plain text would be.

namespace {

const std::string Referrer = "https://www.quorvane.example/cgi-bin/referrer.pl";
const std::string OrderPage = "https://www.quorvane.example/german/creditcard.html";
const std::string AffiliateSite = "http://shop.example/buy?id=42&info=<IDATA>";

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    std::abort();
}

std::string DecodeValue(const std::string& value)
{
    std::string decoded;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index] != '%') {
            decoded += value[index];
            continue;
        }
        Require(index + 2 < value.size());
        decoded += static_cast<char>(HexValue(value[index + 1]) * 16 + HexValue(value[index + 2]));
        index += 2;
    }
    return decoded;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool IsSentUnencoded(char byte)
{
    return (byte >= 'A' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '%';
}

// The query of the encoded address holds exactly the given keys; returns their decoded values.
std::vector<std::string> DecodedValues(const std::string& encoded, const std::string& base,
                                       const std::vector<std::string>& keys)
{
    Require(encoded.compare(0, base.size() + 1, base + "?") == 0);
    const std::vector<std::string> pairs = Split(encoded.substr(base.size() + 1), '&');
    Require(pairs.size() == keys.size());
    std::vector<std::string> values;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        Require(pairs[index].compare(0, keys[index].size() + 1, keys[index] + "=") == 0);
        const std::string value = pairs[index].substr(keys[index].size() + 1);
        for (const char byte : value)
            Require(IsSentUnencoded(byte));
        values.push_back(DecodeValue(value));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    TOnlineOrderValues values;
    values.ReferrerUrl = Referrer;
    values.GermanOrderPage = OrderPage;
    values.LanguageCode = 2000;
    values.OrderId = "abc 7";
    values.WhereFound = provider.ConsumeRandomLengthString(64);
    values.AdditionalInfo = provider.ConsumeRandomLengthString(256);
    values.Suggestions = provider.ConsumeRandomLengthString(256);
    const bool toAffiliate = provider.ConsumeBool();
    if (toAffiliate)
        values.GermanOrderSite = AffiliateSite;

    const std::string block = values.OrderId + "\r\n:Where Found> " + values.WhereFound +
                              "-\r\n:AdditionalInfo> - " + values.AdditionalInfo + "-\r\n:Suggestions - " +
                              values.Suggestions;
    const std::string cardOrderValue = values.OrderId + "\r\n:WF> " + values.WhereFound + "\r\n:AI> " +
                                       values.AdditionalInfo + "\r\n:SU -" + values.Suggestions;
    const std::string plain = ReplaceAll(
        toAffiliate ? AffiliateSite : Referrer + "?OrderPage=" + OrderPage + "&Referrer=" + cardOrderValue,
        "<IDATA>", block);

    const TAddressPieces address = ComposeOnlineOrderAddress(values);
    Require(JoinAddressPieces(address) == plain);
    const std::string encoded = EncodeQueryValues(address);
    const bool customerTypedAmpersand =
        (values.WhereFound + values.AdditionalInfo + values.Suggestions).find('&') != std::string::npos;
    if (!customerTypedAmpersand)
        Require(encoded == EncodeQueryValues(plain));

    if (toAffiliate) {
        Require(DecodedValues(encoded, "http://shop.example/buy", {"id", "info"}) ==
                std::vector<std::string>{"42", block});
    } else {
        const std::string plainValue = plain.substr(plain.find("&Referrer=") + 10);
        Require(DecodedValues(encoded, Referrer, {"OrderPage", "Referrer"}) ==
                std::vector<std::string>{OrderPage, plainValue});
    }
    return 0;
}
