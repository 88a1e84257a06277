/*
 * Checks the addresses composed from a TOnlineOrderValues: the card order, an affiliate's site
 * with the information block filled in, and the wire transfer form. The tests start from one of
 * two German sample orders and change the fields they are about. Composed pieces are compared in
 * two forms, as plain text through JoinAddressPieces and percent-encoded through
 * EncodeQueryValues. Encoding the pieces directly matters, because they keep the customer's text
 * apart from the address's own, so that an "&" typed by the customer becomes %26 while the
 * address's "&" still separates parameters.
 */
#include "OnlineOrderAddresses.h"
#include "ProductSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Referrer = "https://www.quorvane.example/cgi-bin/referrer.pl";
const std::string GermanPage = "https://www.quorvane.example/german/creditcard.html";
const std::string EnglishPage = "https://www.quorvane.example/english/creditcard.html";
// GermanPage as it appears inside a query value, with ":", "/" and "." encoded. It is written out
// by hand, so a change to GermanPage has to be made here too.
const std::string EncodedGermanPage = "https%3A%2F%2Fwww%2Equorvane%2Eexample%2Fgerman%2Fcreditcard%2Ehtml";

// A German order without tag file, tracking id, answers or comments.
TOnlineOrderValues GermanOrderWithoutAnswers()
{
    // No affiliate site is set, so the card order address falls back to ReferrerUrl. The order id
    // is a single blank, which shows up in the expected texts as "Referrer= " and, encoded, as
    // %20.
    TOnlineOrderValues values;
    values.ReferrerUrl = Referrer;
    values.GermanOrderPage = GermanPage;
    values.EnglishOrderPage = EnglishPage;
    values.IsEnglish = false;
    values.LanguageCode = 2000;
    values.OrderId = " ";
    return values;
}

TOnlineOrderValues GermanOrderWithAnswers()
{
    // The answers contain a blank, a slash, a line break and a byte above 127, so the encoded form
    // differs visibly from the plain one.
    TOnlineOrderValues values = GermanOrderWithoutAnswers();
    values.OrderId = "abc 7";
    values.WhereFound = "Pers\xf6nliche Empfehlung";
    values.AdditionalInfo = "Heft 3/04";
    values.Suggestions = "Mehr Level\r\nbitte";
    return values;
}

TEST(CardOrderAddress, JoinsTheOrderPageOrderIdAndAnswers)
{
    // The labels :WF>, :AI> and :SU - stay in the address even when the answers behind them are
    // empty.
    EXPECT_EQ(JoinAddressPieces(ComposeOnlineOrderAddress(GermanOrderWithoutAnswers())),
              Referrer + "?OrderPage=" + GermanPage + "&Referrer= \r\n:WF> \r\n:AI> \r\n:SU -");
    EXPECT_EQ(EncodeQueryValues(ComposeOnlineOrderAddress(GermanOrderWithoutAnswers())),
              Referrer + "?OrderPage=" + EncodedGermanPage +
                  "&Referrer=%20%0D%0A%3AWF%3E%20%0D%0A%3AAI%3E%20%0D%0A%3ASU%20%2D");

    EXPECT_EQ(JoinAddressPieces(ComposeOnlineOrderAddress(GermanOrderWithAnswers())),
              Referrer + "?OrderPage=" + GermanPage +
                  "&Referrer=abc 7\r\n:WF> Pers\xf6nliche Empfehlung\r\n:AI> Heft 3/04\r\n:SU -Mehr "
                  "Level\r\nbitte");
    // The suggestions follow ":SU -" without a blank, hence %2DMehr, whereas the other two labels
    // end in one.
    EXPECT_EQ(EncodeQueryValues(ComposeOnlineOrderAddress(GermanOrderWithAnswers())),
              Referrer + "?OrderPage=" + EncodedGermanPage +
                  "&Referrer=abc%207%0D%0A%3AWF%3E%20Pers%F6nliche%20Empfehlung%0D%0A%3AAI%3E%20Heft%203%2F04"
                  "%0D%0A%3ASU%20%2DMehr%20Level%0D%0Abitte");
}

TEST(CardOrderAddress, SendsTheCustomersAmpersandAsPartOfTheReferrerValue)
{
    TOnlineOrderValues values = GermanOrderWithAnswers();
    values.AdditionalInfo = "Tom & Jerry\r\nHeft=3";
    values.Suggestions = "a&b c";
    // The customer's "&" and "=" come out as %26 and %3D, so the query still has just the two
    // parameters OrderPage and Referrer.
    EXPECT_EQ(
        EncodeQueryValues(ComposeOnlineOrderAddress(values)),
        Referrer + "?OrderPage=" + EncodedGermanPage +
            "&Referrer=abc%207%0D%0A%3AWF%3E%20Pers%F6nliche%20Empfehlung%0D%0A%3AAI%3E%20Tom%20%26%20Jerry"
            "%0D%0AHeft%3D3%0D%0A%3ASU%20%2Da%26b%20c");
}

TEST(CardOrderAddress, TakesTheOrderPageFromIsEnglishAndTheAffiliateSiteFromTheLanguageCode)
{
    // The address expected when the site chosen by the language code is empty; the page passed in
    // is the one IsEnglish selects.
    const auto cardOrder = [](const std::string& page) {
        return Referrer + "?OrderPage=" + page +
               "&Referrer=abc 7\r\n:WF> Pers\xf6nliche Empfehlung\r\n:AI> Heft 3/04\r\n:SU -Mehr "
               "Level\r\nbitte";
    };
    // Code 2000 looks at the German site, while 0 and 1031 look at the English one. An empty
    // choice is not replaced by the other site: with code 2000, no German site and an English one
    // set, the result is the card order with the German page. With both sites set and code 2000,
    // the German site wins even though IsEnglish is true.
    struct SiteCase {
        bool isEnglish;
        int languageCode;
        std::string germanSite;
        std::string englishSite;
        std::string expected;
    };
    // An affiliate's site replaces the whole address, query included.
    const SiteCase cases[] = {
        {false, 2000, "", "http://en.example/", cardOrder(GermanPage)},
        {true, 0, "http://de.example/", "", cardOrder(EnglishPage)},
        {true, 2000, "", "", cardOrder(EnglishPage)},
        {true, 2000, "http://de.example/", "http://en.example/", "http://de.example/"},
        {false, 0, "http://de.example/", "http://en.example/", "http://en.example/"},
        {false, 1031, "http://de.example/", "http://en.example/", "http://en.example/"},
    };
    for (const SiteCase& c : cases) {
        TOnlineOrderValues values = GermanOrderWithAnswers();
        values.IsEnglish = c.isEnglish;
        values.LanguageCode = c.languageCode;
        values.GermanOrderSite = c.germanSite;
        values.EnglishOrderSite = c.englishSite;
        EXPECT_EQ(JoinAddressPieces(ComposeOnlineOrderAddress(values)), c.expected)
            << c.isEnglish << " " << c.languageCode << " " << c.germanSite << " " << c.englishSite;
    }
}

TEST(InfoBlock, LaysOutTheAnswersLineByLine)
{
    // The hyphens after the first two answers belong to the layout, not to the answers. Without
    // answers they therefore remain, as in "> -" and "- -", and the block ends in a blank.
    EXPECT_EQ(JoinAddressPieces(ComposeInfoBlock(GermanOrderWithAnswers())),
              "abc 7\r\n:Where Found> Pers\xf6nliche Empfehlung-\r\n:AdditionalInfo> - Heft 3/04-\r\n"
              ":Suggestions - Mehr Level\r\nbitte");
    EXPECT_EQ(JoinAddressPieces(ComposeInfoBlock(GermanOrderWithoutAnswers())),
              " \r\n:Where Found> -\r\n:AdditionalInfo> - -\r\n:Suggestions - ");
}

TEST(InfoBlock, TakesThePlaceOfEveryCaseSensitiveMarkerOfTheAffiliatesSite)
{
    const std::string block =
        "abc 7\r\n:Where Found> Pers\xf6nliche Empfehlung-\r\n:AdditionalInfo> - Heft 3/04-"
        "\r\n:Suggestions - Mehr Level\r\nbitte";
    // Spelled out instead of computed with EncodeQueryValues, so the encoding is checked against a
    // fixed text.
    const std::string encodedBlock =
        "abc%207%0D%0A%3AWhere%20Found%3E%20Pers%F6nliche%20Empfehlung%2D%0D%0A"
        "%3AAdditionalInfo%3E%20%2D%20Heft%203%2F04%2D%0D%0A%3ASuggestions%20%2D%20"
        "Mehr%20Level%0D%0Abitte";
    struct MarkerCase {
        std::string site;
        std::string expected;
        std::string expectedEncoded;
    };
    // Two markers in one site are both replaced. <idata> and <Idata> stay as text and are merely
    // encoded, to %3Cidata%3E and %3CIdata%3E. A site without a marker comes back unchanged, which
    // means it carries none of the answers.
    const MarkerCase cases[] = {
        {"http://shop.example/buy?id=42&info=<IDATA>", "http://shop.example/buy?id=42&info=" + block,
         "http://shop.example/buy?id=42&info=" + encodedBlock},
        {"http://shop.example/buy?a=<IDATA>&b=<IDATA>", "http://shop.example/buy?a=" + block + "&b=" + block,
         "http://shop.example/buy?a=" + encodedBlock + "&b=" + encodedBlock},
        {"http://shop.example/buy?a=<idata>&b=<Idata>", "http://shop.example/buy?a=<idata>&b=<Idata>",
         "http://shop.example/buy?a=%3Cidata%3E&b=%3CIdata%3E"},
        {"http://shop.example/buy", "http://shop.example/buy", "http://shop.example/buy"},
    };
    for (const MarkerCase& c : cases) {
        TOnlineOrderValues values = GermanOrderWithAnswers();
        // The sample order has language code 2000, so this is the site that gets used.
        values.GermanOrderSite = c.site;
        EXPECT_EQ(JoinAddressPieces(ComposeOnlineOrderAddress(values)), c.expected) << c.site;
        EXPECT_EQ(EncodeQueryValues(ComposeOnlineOrderAddress(values)), c.expectedEncoded) << c.site;
    }
}

TEST(InfoBlock, SendsTheCustomersAmpersandAsPartOfTheAffiliatesValue)
{
    TOnlineOrderValues values = GermanOrderWithAnswers();
    // The marker sits in the middle of the query: the customer's "&x=1" must end up inside info as
    // %26x%3D1, while the site's own "&id=42" after it stays a separate parameter.
    values.GermanOrderSite = "http://shop.example/buy?info=<IDATA>&id=42";
    values.AdditionalInfo = "Tom & Jerry";
    values.Suggestions = "&x=1";
    EXPECT_EQ(
        EncodeQueryValues(ComposeOnlineOrderAddress(values)),
        "http://shop.example/buy?info=abc%207%0D%0A%3AWhere%20Found%3E%20Pers%F6nliche%20Empfehlung%2D%0D%0A"
        "%3AAdditionalInfo%3E%20%2D%20Tom%20%26%20Jerry%2D%0D%0A%3ASuggestions%20%2D%20%26x%3D1&id=42");
}

TEST(WireTransferUrl, CarriesProductLicencesLanguageAndOrderId)
{
    const std::string form = std::string(ProductSettings::WireTransferFormScript);
    TOnlineOrderValues values = GermanOrderWithoutAnswers();
    values.LicenceCount = 3;
    values.OrderId = "abc 7";
    // This address is compared as text directly, without JoinAddressPieces, and still holds the
    // raw blank of the order id; encoding is a separate step.
    EXPECT_EQ(ComposeWireTransferUrl(values), form + "?appname=belmoth&lic=3&lang=german&orderid=abc 7");
    EXPECT_EQ(EncodeQueryValues(ComposeWireTransferUrl(values)),
              form + "?appname=belmoth&lic=3&lang=german&orderid=abc%207");

    // LanguageCode is still 2000 here, so lang=english in the result shows that IsEnglish alone
    // decides the language of this form.
    values.IsEnglish = true;
    values.LicenceCount = 12;
    values.OrderId = " ";
    EXPECT_EQ(ComposeWireTransferUrl(values), form + "?appname=belmoth&lic=12&lang=english&orderid= ");
}

} // namespace
