#include "tabstractidata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EncodeCase {
    std::string address;
    std::string expected;
};

TEST(EncodeQueryValues, EncodesValueBytesOutsideLettersAndDigits)
{
    const EncodeCase cases[] = {
        {"/p?a=b c&d=e:f/g.h", "/p?a=b%20c&d=e%3Af%2Fg%2Eh"},
        // Without "=" nothing is a value, whatever the bytes.
        {"https://h.example/p?x y\r\n\xf6", "https://h.example/p?x y\r\n\xf6"},
        {"referrer.pl?OrderPage=page.html&Referrer=abc 7",
         "referrer.pl?OrderPage=page%2Ehtml&Referrer=abc%207"},
        {"a=x\r\n:WF> y", "a=x%0D%0A%3AWF%3E%20y"},
        {"a=\xe4\xf6\xfc\xdf\xc4", "a=%E4%F6%FC%DF%C4"},
        {"a=\x80\x9f\xa0\xff\x7f", "a=%80%9F%A0%FF%7F"},
        {"a=x\0y\x01"s, "a=x%00y%01"},
        {"a=[\\]^_`AZaz09", "a=[\\]^_`AZaz09"},
        {"a=@{|}~!\"#$%'()*+,-./;<>?",
         "a=%40%7B%7C%7D%7E%21%22%23%24%25%27%28%29%2A%2B%2C%2D%2E%2F%3B%3C%3E%3F"},
        // A further "=" inside a value is part of it.
        {"a=b=c", "a=b%3Dc"},
        // Keys after "&" pass unchanged, blanks included, and so does everything after an "&"
        // up to the next "=".
        {"a=1&b c=2 3", "a=1&b c=2%203"},
        {"a=x & y z", "a=x%20& y z"},
        {"a=&&b=", "a=&&b="},
        {"", ""},
        {"=", "="},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(EncodeQueryValues(c.address), c.expected) << c.address;
}

TEST(EncodeQueryValues, EncodesTheOnlineOrderAddresses)
{
    const EncodeCase cases[] = {
        // The card order without tag, tracking id, answers or comments.
        {"https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage="
         "https://www.quorvane.example/german/games/belmoth/creditcard.html&Referrer= \r\n:WF> \r\n:AI> "
         "\r\n:SU -",
         "https://www.quorvane.example/cgi-bin/referrer.pl?OrderPage="
         "https%3A%2F%2Fwww%2Equorvane%2Eexample%2Fgerman%2Fgames%2Fbelmoth%2Fcreditcard%2Ehtml"
         "&Referrer=%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D"},
        // An affiliate's site whose last value is the information block.
        {"http://shop.example/buy?id=42&info=abc 7\r\n:Where Found> Suchmaschine-\r\n:AdditionalInfo> - "
         "Heft-\r\n:Suggestions - mehr",
         "http://shop.example/buy?id=42&info=abc%207%0D%0A%3AWhere%20Found%3E%20Suchmaschine%2D%0D%0A"
         "%3AAdditionalInfo%3E%20%2D%20Heft%2D%0D%0A%3ASuggestions%20%2D%20mehr"},
        // A plain text cannot tell an "&" of the customer's from a separator: it ends the value.
        {"http://shop.example/buy?info=Tom & Jerry\r\n:x",
         "http://shop.example/buy?info=Tom%20& Jerry\r\n:x"},
        {"https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth&lic=3&lang=german&orderid=abc 7",
         "https://www.quorvane.example/cgi-bin/wtform.pl?appname=belmoth&lic=3&lang=german&orderid=abc%207"},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(EncodeQueryValues(c.address), c.expected) << c.address;
}

struct PiecesCase {
    TAddressPieces address;
    std::string expected;
};

TEST(EncodeQueryValues, KeepsTheCustomersAmpersandInsideItsValue)
{
    const PiecesCase cases[] = {
        {{{"https://h.example/r.pl?Referrer=x\r\n:AI> ", false},
          {"Tom & Jerry\r\nHeft 3/04", true},
          {"\r\n:SU -", false},
          {"ok", true}},
         "https://h.example/"
         "r.pl?Referrer=x%0D%0A%3AAI%3E%20Tom%20%26%20Jerry%0D%0AHeft%203%2F04%0D%0A%3ASU%20%2Dok"},
        {{{"k=", false}, {"&x=1&", true}}, "k=%26x%3D1%26"},
        // The address's own "&" after the customer's text still separates.
        {{{"k=", false}, {"x y", true}, {"&n=v w", false}}, "k=x%20y&n=v%20w"},
        // Outside a value the customer's "&" is no separator either; the rest stays as it was.
        {{{"https://h.example/p/", false}, {"a&b c", true}}, "https://h.example/p/a%26b c"},
    };
    for (const PiecesCase& c : cases)
        EXPECT_EQ(EncodeQueryValues(c.address), c.expected) << JoinAddressPieces(c.address);
}

TEST(EncodeQueryValues, LeavesAddressesWithoutACustomersAmpersandAsTheTextWouldBe)
{
    const TAddressPieces cases[] = {
        {{"https://h.example/r.pl?OrderPage=p.html&Referrer=", false}, {"Tom = Jerry\r\n\xf6", true}},
        {{"https://h.example/p/", false}, {"x y=z", true}, {"&k=v", false}},
        {{"https://h.example/p?a=b&c", false}, {"", true}, {"=d e", false}},
        {{"a=", true}, {"&", false}, {"b c", true}},
    };
    for (const TAddressPieces& address : cases)
        EXPECT_EQ(EncodeQueryValues(address), EncodeQueryValues(JoinAddressPieces(address)))
            << JoinAddressPieces(address);
}

} // namespace
