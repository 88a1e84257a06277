// The customer's e-mail read back by a mail program's parser: its headers, the names in them,
// the body in the letter's language, and orders forged to smuggle in headers of their own.
#include "MailEncoding.h"
#include "OrderMail.h"

#include "ProductSettings.h"
#include "RunProgram.h"
#include "TemporaryDirectory.h"
#include "Text1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// 2024-05-21 09:30:00 UTC
constexpr std::time_t Now = 1716283800;

// The product settings are held in code page 1252, while the parsed mail comes back in UTF-8.
// Expected values pass through here so that both sides are compared in the same encoding.
std::string Utf8(std::string_view text1252)
{
    return ToQString(std::string(text1252)).toStdString();
}

// Reads the template whole, line ends included. The temporary stream lives until the end of the
// statement, so its buffer is still there while it is copied.
std::string Template(const std::string& language)
{
    std::ostringstream text;
    text
        << std::ifstream(std::string(BELMOTH_MAIL_TEMPLATE_DIR) + "/order-mail-" + language + ".txt").rdbuf();
    return text.str();
}

// A complete order with a valid address, which tests then change through Set. The names are given
// in UTF-8.
TOrderRecord Order(const std::string& language)
{
    TOrderRecord order;
    order.Format = 3;
    const std::pair<const char*, std::string> values[] = {
        {"product", "Belmoth"},       {"licences", "2"},
        {"order-id", "T42"},          {"reference", "RF18539007547034"},
        {"language", language},       {"first-name", "J\xc3\xbcrgen"},
        {"last-name", "Wei\xc3\x9f"}, {"email", "jw@example.org"}};
    // A value's place in the record is the place of its key in OrderKeys. The key must be in that
    // list: for an unknown one the search returns the end, and the index would lie past the last
    // key.
    for (const auto& [key, value] : values)
        order.Values[static_cast<std::size_t>(std::find(OrderKeys.begin(), OrderKeys.end(), key) -
                                              OrderKeys.begin())] = value;
    return order;
}

// Replaces one value of an order, with the same lookup and the same demand on the key as in Order.
void Set(TOrderRecord& order, std::string_view key, const std::string& value)
{
    order.Values[static_cast<std::size_t>(std::find(OrderKeys.begin(), OrderKeys.end(), key) -
                                          OrderKeys.begin())] = value;
}

// What the parser made of a message. Names and addresses stay empty unless their header held
// exactly one address.
struct TReadMail {
    // The headers as the parser decodes them, by name, in their order.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string FromName, FromAddress, ToName, ToAddress;
    std::string ContentType, Charset, Body;
    std::vector<std::string> Defects;

    std::string Header(const std::string& name) const
    {
        for (const auto& [key, value] : Headers)
            if (key == name)
                return value;
        return "<none>";
    }
    // Keeps order and duplicates, so a comparison with the expected list also fails on a header
    // that is added, doubled or moved.
    std::vector<std::string> HeaderNames() const
    {
        std::vector<std::string> names;
        for (const auto& header : Headers)
            names.push_back(header.first);
        return names;
    }
};

// Writes the message to a file, has the Python script parse it and copies the script's JSON into
// the struct. If the output is not valid JSON, the object is empty and so are the fields, and the
// comparisons with real values fail. The temporary folder has to stay in scope until the script
// has run.
TReadMail ReadMail(const std::string& message)
{
    TTemporaryDirectory folder;
    const std::string file = folder.Write("order.eml", message);
    const QJsonObject read =
        QJsonDocument::fromJson(
            RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT, QString::fromStdString(file)}))
            .object();
    TReadMail mail;
    // Headers arrive as an array of name and value pairs, because an object keyed by name could
    // not hold two of the same name.
    for (const QJsonValue header : read["headers"].toArray())
        mail.Headers.emplace_back(header[0].toString().toStdString(), header[1].toString().toStdString());
    const QJsonObject addresses = read["addresses"].toObject();
    // Each address is a pair of display name and address. With two senders or recipients nothing
    // is copied, so a test that expects a particular address fails when another one has slipped
    // in.
    if (addresses["From"].toArray().size() == 1) {
        mail.FromName = addresses["From"][0][0].toString().toStdString();
        mail.FromAddress = addresses["From"][0][1].toString().toStdString();
    }
    if (addresses["To"].toArray().size() == 1) {
        mail.ToName = addresses["To"][0][0].toString().toStdString();
        mail.ToAddress = addresses["To"][0][1].toString().toStdString();
    }
    mail.ContentType = read["content_type"].toString().toStdString();
    mail.Charset = read["charset"].toString().toStdString();
    mail.Body = read["body"].toString().toStdString();
    for (const QJsonValue defect : read["defects"].toArray())
        mail.Defects.push_back(defect.toString().toStdString());
    return mail;
}

// Every line of the message as it travels is short and ends in CR LF.
void ExpectShortLines(const std::string& message)
{
    std::size_t start = 0;
    while (start < message.size()) {
        const std::size_t end = message.find("\r\n", start);
        // Text after the last CR LF fails here. The assertion leaves only this function, and the
        // calling test goes on.
        ASSERT_NE(end, std::string::npos);
        const std::string line = message.substr(start, end - start);
        // 78 characters without the line end is the length RFC 5322 recommends. The size counts
        // bytes, so unencoded UTF-8 would use the line up faster.
        EXPECT_LE(line.size(), 78u) << line;
        // The line was cut at CR LF, so what this finds is a lone CR or LF: "a\nb\r\n" is cut to
        // "a\nb" and fails.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        start = end + 2;
    }
}

// The full set of headers in the order they are written. Tests compare with the whole list and do
// not look for forbidden names, so an unexpected header of any name is noticed.
const std::vector<std::string> HeaderNames = {
    "From",       "To",           "Subject",      "Date",
    "Message-ID", "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};

TEST(OrderMail, TheGermanLetterGetsItsCodeInGermanFromTheVendor)
{
    const TOrderMail mail = ComposeOrderMail(Order("de"), "BLM-2-ABCD-1234", Template("de"), Now);
    ASSERT_EQ(mail.Error, "");
    const TReadMail read = ReadMail(mail.Message);
    EXPECT_EQ(read.Defects, std::vector<std::string>());
    EXPECT_EQ(read.HeaderNames(), HeaderNames);
    EXPECT_EQ(read.FromName, Utf8(ProductSettings::CompanyName));
    EXPECT_EQ(read.FromAddress, Utf8(ProductSettings::SalesEmail));
    EXPECT_EQ(read.ToName, "J\xc3\xbcrgen Wei\xc3\x9f");
    EXPECT_EQ(read.ToAddress, "jw@example.org");
    EXPECT_EQ(read.Header("Subject"),
              "Ihr Registrierungscode f\xc3\xbcr " + Utf8(ProductSettings::AppNameGerman));
    EXPECT_EQ(read.Header("Date"), "Tue, 21 May 2024 09:30:00 +0000");
    const std::string id = read.Header("Message-ID");
    const std::string sales = Utf8(ProductSettings::SalesEmail);
    // The identifier's right side is the sales address from its "@" on: an address ending in
    // "@example.org" asks for an identifier ending in "@example.org>".
    EXPECT_TRUE(id.starts_with('<') && id.ends_with(sales.substr(sales.find('@')) + ">")) << id;
    EXPECT_EQ(read.ContentType, "text/plain");
    EXPECT_EQ(read.Charset, "utf-8");
    // The line ends around the code check that it stands alone on its line, indented by four
    // blanks. The reference RF18539007547034 is expected in groups of four, as RF18 5390 0754
    // 7034. The greeting's literal is split after \x9f because the "e" that follows is a
    // hexadecimal digit and would be read as part of the escape.
    for (const std::string& part :
         {std::string("Guten Tag J\xc3\xbcrgen Wei\xc3\x9f,\n"), std::string("\n    BLM-2-ABCD-1234\n"),
          std::string("2 Lizenz(en)"), std::string("T42 RF18 5390 0754 7034"),
          "Mit freundlichen Gr\xc3\xbc\xc3\x9f"
          "en\n\n" +
              Utf8(ProductSettings::CompanyName) + "\n" + Utf8(ProductSettings::Street) + "\n" +
              Utf8(ProductSettings::PostalCodeAndTown) + "\n" + Utf8(ProductSettings::CountryGerman) + "\n"})
        EXPECT_NE(read.Body.find(part), std::string::npos) << part << "\nin\n" << read.Body;
    // Placeholders are written in angle brackets and no value of this order contains one, so any
    // "<" in the body is a placeholder that was not filled.
    EXPECT_EQ(read.Body.find('<'), std::string::npos) << "a placeholder was left: " << read.Body;
    ExpectShortLines(mail.Message);
}

TEST(OrderMail, TheEnglishLetterGetsItInEnglish)
{
    const TOrderRecord order = Order("en");
    EXPECT_EQ(std::filesystem::path(MailTemplatePath(order)).filename(), "order-mail-en.txt");
    const TOrderMail mail = ComposeOrderMail(order, "BLM-2-ABCD-1234", Template("en"), Now);
    ASSERT_EQ(mail.Error, "");
    const TReadMail read = ReadMail(mail.Message);
    EXPECT_EQ(read.Defects, std::vector<std::string>());
    EXPECT_EQ(read.Header("Subject"), "Your registration code for " + Utf8(ProductSettings::AppNameEnglish));
    EXPECT_NE(read.Body.find("Dear J\xc3\xbcrgen Wei\xc3\x9f,\n"), std::string::npos) << read.Body;
    EXPECT_NE(read.Body.find("\n" + Utf8(ProductSettings::CountryEnglish) + "\n"), std::string::npos)
        << read.Body;
}

TEST(OrderMail, ALetterWithoutLanguageIsAnsweredByTheProductsName)
{
    const std::string german = Utf8(ProductSettings::AppNameGerman);
    const std::string english = Utf8(ProductSettings::AppNameEnglish);
    // A known language decides, whatever the product is called. With an empty or unknown one the
    // product's name decides, and a name that is neither of the two gives German. If both names
    // are the same, the German one wins, which is why the last expectation is computed.
    const struct {
        const char* Language;
        std::string Product;
        std::string Expected;
    } cases[] = {{"de", english, "de"}, {"en", german, "en"}, {"", german, "de"},
                 {"xx", german, "de"},  {"", "Other", "de"},  {"", english, english != german ? "en" : "de"}};
    for (const auto& c : cases) {
        TOrderRecord order = Order(c.Language);
        Set(order, "product", c.Product);
        EXPECT_EQ(OrderLanguage(order), c.Expected) << c.Language << " " << c.Product;
        EXPECT_EQ(std::filesystem::path(MailTemplatePath(order)).filename(),
                  "order-mail-" + c.Expected + ".txt");
    }
}

// Orders whose codes were forged to add a header or a recipient, or to break the message.
TEST(OrderMail, NoValueOfTheOrderMakesAHeader)
{
    const std::string injected = "Eve\r\nBcc: victim@example.org\r\n\r\nforged body";
    TOrderRecord order = Order("de");
    Set(order, "first-name", injected);
    // The last name starts with a line break and ends in something that looks like an encoded
    // word. That has to come back as the characters typed, so it must not reach the header in a
    // form the parser would decode.
    Set(order, "last-name", "\nX-Injected: 1\n=?UTF-8?B?QmNjOiB4QGV4YW1wbGUub3Jn?=");
    // Uses the names in the subject as well as in the body, since a line break in a value would do
    // different harm in each. The line with a single dot must arrive as ordinary text.
    const std::string subjectTemplate =
        "Subject: Code for <FNAME> <LNAME>\r\n\r\nHello <FNAME>\n.\nBye <LNAME>\n";
    const TOrderMail mail = ComposeOrderMail(order, "CODE\r\nBcc: x@example.org", subjectTemplate, Now);
    ASSERT_EQ(mail.Error, "");
    const TReadMail read = ReadMail(mail.Message);
    EXPECT_EQ(read.HeaderNames(), HeaderNames);
    EXPECT_EQ(read.Defects, std::vector<std::string>());
    EXPECT_EQ(read.ToAddress, "jw@example.org");
    // Each run of line breaks in a value becomes one blank, so the "\r\n\r\n" before "forged"
    // leaves a single one. The break that starts the last name adds none to the blank between the
    // names.
    EXPECT_EQ(read.ToName, "Eve Bcc: victim@example.org forged body X-Injected: 1 "
                           "=?UTF-8?B?QmNjOiB4QGV4YW1wbGUub3Jn?=");
    EXPECT_EQ(read.Header("Subject"), "Code for " + read.ToName);
    EXPECT_EQ(read.Body, "Hello Eve Bcc: victim@example.org forged body\n.\nBye X-Injected: 1 "
                         "=?UTF-8?B?QmNjOiB4QGV4YW1wbGUub3Jn?=\n");
}

TEST(OrderMail, AnAddressThatIsNotOnePlainAddressIsRefused)
{
    // RFC 5321's limit on the part before "@".
    const std::string longestLocal(64, 'a');
    // Besides plain mistakes these are forms that mail standards know but an order may not use:
    // display names, lists, quoted local parts, comments and addresses by number. The last entry
    // has 64 + 1 = 65 characters before the "@".
    const std::string refused[] = {"",
                                   "jw",
                                   "jw@example",
                                   "@example.org",
                                   "jw@",
                                   "Eve <eve@example.org>",
                                   "eve@example.org, mallory@example.org",
                                   "eve@example.org\r\nBcc: mallory@example.org",
                                   "eve@example.org\nBcc: mallory@example.org",
                                   "\"eve smith\"@example.org",
                                   "eve(comment)@example.org",
                                   "eve..smith@example.org",
                                   ".eve@example.org",
                                   "eve@-example.org",
                                   "eve@example..org",
                                   "eve@[192.0.2.1]",
                                   "root@127.0.0.1",
                                   "a@example.123",
                                   "eve smith@example.org",
                                   longestLocal + "b@example.org"};
    for (const std::string& address : refused) {
        TOrderRecord order = Order("de");
        Set(order, "email", address);
        const TOrderMail mail = ComposeOrderMail(order, "CODE", Template("de"), Now);
        EXPECT_EQ(mail.Message, "") << address;
        EXPECT_NE(mail.Error.find("is not one plain address"), std::string::npos) << address;
        // The message must stay on one line even when the refused address contains line breaks.
        EXPECT_EQ(mail.Error.find_first_of("\r\n"), std::string::npos) << mail.Error;
    }
    // The near neighbours of the refused ones. Blanks around the address are tolerated, a label of
    // digits is fine as long as it is not the last (123.example, but not example.123), and exactly
    // 64 characters before the "@" are still accepted.
    for (const std::string& address :
         {std::string("jw@example.org"), std::string("  o'brien+orders@mail.example.co.uk "),
          std::string("a.b-c_d@x-y.example"), std::string("jw@123.example"), longestLocal + "@example.org"}) {
        TOrderRecord order = Order("de");
        Set(order, "email", address);
        EXPECT_EQ(ComposeOrderMail(order, "CODE", Template("de"), Now).Error, "") << address;
    }
}

TEST(OrderMail, LongNamesAndLinesAreEncodedAndFoldedAndReadBackWhole)
{
    TOrderRecord order = Order("de");
    std::string longName;
    // One round adds 21 bytes, so twelve rounds less the final blank make 251, far more than one
    // header line holds. Characters of two and four bytes fall at shifting places, so a fold that
    // cut through one of them would show when the name is read back.
    for (int i = 0; i < 12; ++i)
        longName += "\xc5\x9e"
                    "ahin-Dvo\xc5\x99\xc3\xa1k \xf0\x9f\x98\x80 ";
    longName.pop_back();
    Set(order, "first-name", longName);
    // With no last name, the full name must not keep the blank that would have joined the two.
    Set(order, "last-name", "");
    // "=" is the character quoted-printable has to escape, which makes each one three characters
    // long there.
    const std::string longLine(300, '=');
    // This template uses bare LF where others have CR LF, and both are accepted. The blanks before
    // the line ends have to survive, though mail transport may strip them from unencoded lines.
    const TOrderMail mail =
        ComposeOrderMail(order, "CODE", "Subject: <FNAME>\n\n" + longLine + " \ntrailing blank \n", Now);
    ASSERT_EQ(mail.Error, "");
    const TReadMail read = ReadMail(mail.Message);
    EXPECT_EQ(read.Defects, std::vector<std::string>());
    EXPECT_EQ(read.ToName, longName);
    EXPECT_EQ(read.Header("Subject"), longName);
    EXPECT_EQ(read.Body, longLine + " \ntrailing blank \n");
    ExpectShortLines(mail.Message);
}

TEST(OrderMail, APlaceholderTypedByTheCustomerIsNotFilled)
{
    TOrderRecord order = Order("de");
    Set(order, "first-name", "<REGISTRATIONCODE>");
    // The template is filled in one pass. A second pass over the result would find the customer's
    // text and give "CODE|CODE". The body also gains the final line end that the template lacks.
    const TOrderMail mail = ComposeOrderMail(order, "CODE", "Subject: x\n\n<FNAME>|<REGISTRATIONCODE>", Now);
    EXPECT_EQ(ReadMail(mail.Message).Body, "<REGISTRATIONCODE>|CODE\n");
}

TEST(OrderMail, ATemplateWithoutSubjectIsRefused)
{
    // The greeting is on the first line, where the subject is required, so the result is an error
    // and no message.
    const TOrderMail mail = ComposeOrderMail(Order("de"), "CODE", "Guten Tag <FNAME>", Now);
    EXPECT_EQ(mail.Message, "");
    EXPECT_EQ(mail.Error, "the mail template does not start with a line \"Subject: ...\"");
}

} // namespace
