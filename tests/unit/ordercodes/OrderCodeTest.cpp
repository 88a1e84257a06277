/*
 * Pins the exact text that OrderCodePayload makes of an order, and how that text shrinks when it
 * exceeds a size limit. The payload tests start from SampleGermanOrder, change a few values and
 * then search the result for whole lines or take it apart with FieldValue and KeysOf. Cutting may
 * shorten values but may not drop a field line, split a character or split an escape. The last
 * test ties the default limit to QrPng, so that the capacity constant and the largest code agree
 * to the byte.
 */
#include "OrderCode.h"

#include "Exceptions.h"
#include "QrPicture.h"
#include "SampleOrderCodes.h"

#include <QString>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The text is UTF-8, hence two bytes for each umlaut. A line break inside a value is written as a
// backslash and an n, so a real newline only separates fields. Empty fields such as state keep
// their line with the blank after the colon, and no newline follows the last field.
const std::string GermanPayload = "ORDER-CODE 4\n"
                                  "product: Belmoth\n"
                                  "licences: 3\n"
                                  "total-eur: 35.00\n"
                                  "total-usd: 34.85\n"
                                  "payment: wire-transfer\n"
                                  "delivery: cd\n"
                                  "order-id: CD-2024-4711\n"
                                  "reference: RF18539007547034\n"
                                  "language: de\n"
                                  "date: 2024-05-17\n"
                                  "first-name: J\xc3\xbcrgen\n"
                                  "last-name: Wei\xc3\x9f\n"
                                  "address: Gr\xc3\xbcner Weg 5\\nHinterhaus\n"
                                  "zip: 50667\n"
                                  "city: K\xc3\xb6ln\n"
                                  "state: \n"
                                  "country: Deutschland\n"
                                  "email: jw@example.org\n"
                                  "phone: 0221 123\n"
                                  "fax: \n"
                                  "comments: Bitte schnell.\\n\n"
                                  "info: Kundennummer 17";

TEST(OrderCode, PayloadIsTheFormatLineAndOneLinePerField)
{
    // Comparing the complete text means that a field added, renamed or moved fails here, and
    // GermanPayload and Keys must then change together.
    EXPECT_EQ(OrderCodePayload(SampleGermanOrder()), GermanPayload);
}

TEST(OrderCode, PaymentAndDeliveryAreNamedInvariably)
{
    TOrderCodeValues values = SampleGermanOrder();
    values.Payment = TLetterPayment::Cash;
    values.Delivery = TLetterDelivery::Email;
    // The newlines at both ends of the searched text make it match two complete, adjacent lines,
    // not a part of some longer value.
    EXPECT_NE(OrderCodePayload(values).find("\npayment: cash\ndelivery: email\n"), std::string::npos);
    values.Payment = TLetterPayment::Check;
    values.Delivery = TLetterDelivery::Postal;
    EXPECT_NE(OrderCodePayload(values).find("\npayment: check\ndelivery: postal\n"), std::string::npos);
}

TEST(OrderCode, ValuesKeepEveryCharacterAndEscapeLineBreaksAndBackslashes)
{
    // Pairs of typed and written text. Some literals are broken in two because a hex escape
    // swallows every hex digit after it: "\x1c" followed directly by d would be read as \x1cd. The
    // case with the zero byte passes its length of 15, as the string would otherwise end after the
    // N.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Temp", "C:\\\\Temp"},
        {"typed \\n", "typed \\\\n"},
        {"one\r\ntwo\rthree\nfour", "one\\ntwo\\nthree\\nfour"},
        // Every break some reader splits lines at, NEL and the Unicode separators in UTF-8.
        {"a\vb\fc\x1c"
         "d\x1d"
         "e\x1e"
         "f\xc2\x85g\xe2\x80\xa8h\xe2\x80\xa9i",
         "a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\\ni"},
        {"\r\r\n\n", "\\n\\n\\n"},
        // Other controls are left out, a tab is a blank.
        {std::string("N\0U\x01L\x1b[2J\x7f\xc2\x80\xc2\x9f.", 15), "NUL[2J."},
        {"\xc5\x9e"
         "ahin \xce\x9a\xcf\x8e\xcf\x83\xcf\x84\xce\xb1\xcf\x82 \xf0\x9f\x98\x80\t{}",
         "\xc5\x9e"
         "ahin \xce\x9a\xcf\x8e\xcf\x83\xcf\x84\xce\xb1\xcf\x82 \xf0\x9f\x98\x80 {}"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"}};
    for (const auto& [typed, written] : cases) {
        TOrderCodeValues values = SampleGermanOrder();
        values.LastName = typed;
        // The same text goes into a plain field and into a list of lines, so both ways of writing
        // a value must escape alike.
        values.CommentLines = {typed, typed};
        const std::string payload = OrderCodePayload(values);
        EXPECT_NE(payload.find("\nlast-name: " + written + "\n"), std::string::npos) << typed;
        // Two comment lines are joined by the same backslash-n escape that stands for a break
        // inside a line.
        EXPECT_NE(payload.find("\ncomments: " + written + "\\n" + written + "\n"), std::string::npos)
            << typed;
    }
}

// The value of a field line, or nothing when the line is absent.
std::string FieldValue(const std::string& payload, const std::string& key)
{
    // The newline in front anchors the key to the start of a line, so it cannot match inside a
    // value or a longer key.
    const std::size_t start = payload.find("\n" + key + ": ");
    // A marker instead of an empty string keeps a missing line apart from a field that is present
    // but empty, which some tests expect.
    if (start == std::string::npos)
        return "<absent>";
    // The 3 covers the leading newline, the colon and the blank: for "language", 8 characters
    // long, the value begins 11 past the match.
    const std::size_t value = start + key.size() + 3;
    // On the last line find gives npos. The difference is then still larger than what remains, and
    // substr stops at the end of the text.
    return payload.substr(value, payload.find('\n', value) - value);
}

const char* const Keys[] = {"product",  "licences",  "total-eur", "total-usd", "payment",    "delivery",
                            "order-id", "reference", "language",  "date",      "first-name", "last-name",
                            "address",  "zip",       "city",      "state",     "country",    "email",
                            "phone",    "fax",       "comments",  "info"};

// The keys of the code's field lines, in their order.
std::vector<std::string> KeysOf(const std::string& payload)
{
    std::vector<std::string> keys;
    // Starts at the newline that ends the format line, so that line is not taken for a field.
    std::size_t start = payload.find('\n');
    while (start != std::string::npos) {
        const std::size_t end = payload.find('\n', start + 1);
        // start is the newline before the line and end the one after it, so both are left out.
        // With end at npos the length is clamped to the rest, and the loop ends after this line.
        const std::string line = payload.substr(start + 1, end - start - 1);
        keys.push_back(line.substr(0, line.find(": ")));
        start = end;
    }
    return keys;
}

// A cut payload still has the line of every field, in the usual order, and adds the truncation
// line as the very last one.
std::vector<std::string> KeysWhenCut()
{
    std::vector<std::string> keys(std::begin(Keys), std::end(Keys));
    keys.push_back("truncated");
    return keys;
}

// The vendor answers a letter in the language of the edition that wrote it.
TEST(OrderCode, LanguageNamesTheEditionRightAfterTheReference)
{
    TOrderCodeValues values = SampleGermanOrder();
    values.IsEnglish = true;
    EXPECT_NE(OrderCodePayload(values).find("\nreference: RF18539007547034\nlanguage: en\ndate: "),
              std::string::npos);
    values.CommentLines.assign(40, "Please deliver soon.");
    values.LastName = std::string(600, 'L');
    // The language must also survive when the comments and a name are very long.
    EXPECT_EQ(FieldValue(OrderCodePayload(values), "language"), "en");
}

TEST(OrderCode, WhatDoesNotFitIsCutBetweenCharactersAndSaysSo)
{
    TOrderCodeValues values = SampleGermanOrder();
    // Mixes characters of one, two and four bytes with backslashes and line joins, so that the
    // moving limit below falls inside each kind of unit that must stay whole.
    values.CommentLines = {"Dvo\xc5\x99\xc3\xa1k \\ \xf0\x9f\x98\x80", "x\\",
                           "\xc5\x81\xc3\xb3"
                           "d\xc5\xba \\ Stra\xc3\x9f"
                           "e 5 \xf0\x9f\x98\x80\xf0\x9f\x98\x80"};
    values.InfoLines = {};
    // The limit lies far above the size of the text, so this is the uncut reference.
    const std::string whole = OrderCodePayload(values, 100000);
    const std::string comments = FieldValue(whole, "comments");
    const std::string beforeComments = whole.substr(0, whole.find("\ncomments: "));
    // The comments' value gets what the code leaves after the other fields and the truncation
    // line: every such budget from nothing to what no longer needs a cut.
    const std::size_t fixed = whole.size() - comments.size() + std::string("\ntruncated: yes").size();
    // Escaped, the comments take 52 bytes and the truncation line takes 15. The budgets thus run
    // from 0 to 36, since from 37 on the limit reaches the size of the whole text and nothing has
    // to be cut.
    for (std::size_t budget = 0; fixed + budget < whole.size(); ++budget) {
        const std::string payload = OrderCodePayload(values, fixed + budget);
        ASSERT_LE(payload.size(), fixed + budget);
        EXPECT_EQ(payload.substr(0, beforeComments.size()), beforeComments) << budget;
        EXPECT_EQ(KeysOf(payload), KeysWhenCut()) << budget;
        // QString replaces malformed UTF-8 with U+FFFD, so a character cut in half would not come
        // back with the same bytes.
        EXPECT_EQ(QString::fromStdString(payload).toStdString(), payload) << budget;
        const std::string cut = FieldValue(payload, "comments");
        EXPECT_EQ(comments.substr(0, cut.size()), cut) << budget;
        // Counts the backslashes at the end of the value. If there is nothing else in it,
        // find_last_not_of gives npos, adding 1 wraps to 0 and the whole length is counted.
        // Complete escaped backslashes come in pairs, so an odd count means that a lone half of an
        // escape was left.
        const std::size_t backslashes = cut.size() - (cut.find_last_not_of('\\') + 1);
        EXPECT_EQ(backslashes % 2, 0u) << "an escape was split: " << cut;
        // At most 3 bytes may stay unused. The longest unit here is a character of 4 bytes, so
        // with 4 bytes free the next one would have fitted.
        EXPECT_GT(cut.size() + 4, budget) << "more would have fit";
    }
    // The limit is inclusive: a text of exactly that size is left whole and gets no truncation
    // line.
    EXPECT_EQ(OrderCodePayload(values, whole.size()), whole);
}

TEST(OrderCode, LongCommentsStillLeaveTheOrderWholeInTheLargestCode)
{
    TOrderCodeValues values = SampleGermanOrder();
    // 40 lines of 57 characters and 39 joins of 2 make 2358 bytes of comments alone.
    values.CommentLines.assign(40, "Sehr geehrte Damen und Herren, bitte liefern Sie schnell.");
    const std::string payload = OrderCodePayload(values);
    EXPECT_LE(payload.size(), OrderCodeCapacity);
    // At most two bytes may stay free, as the longest unit in this ASCII text is the two-byte
    // escape between lines.
    EXPECT_GT(payload.size(), OrderCodeCapacity - 3);
    EXPECT_EQ(payload.substr(0, GermanPayload.find("\ncomments: ")),
              GermanPayload.substr(0, GermanPayload.find("\ncomments: ")));
    // The info follows the comments in the payload, yet it stays complete when shortening the
    // comments is enough.
    EXPECT_EQ(FieldValue(payload, "info"), "Kundennummer 17");
    EXPECT_EQ(KeysOf(payload), KeysWhenCut());
    EXPECT_NO_THROW(QrPng(payload, TQrCharacterSet::Utf8Designator, OrderCodeLargestVersion));
}

// A name pasted a hundred times over must not push the address and e-mail out of the code:
// comments and info give way, then the longest values are cut to one length.
TEST(OrderCode, AVeryLongValueIsShortenedSoThatEveryFieldKeepsItsStart)
{
    TOrderCodeValues values = SampleGermanOrder();
    std::string longName;
    // Each round adds 6 bytes, because the third character takes two, so the name reaches 900
    // bytes.
    for (int i = 0; i < 150; ++i)
        longName += "Ay\xc5\x9f"
                    "e-";
    values.FirstName = longName;
    // The final backslash would be written as two, which gives a cut one more escape that it must
    // not split.
    values.LastName = std::string(400, 'L') + "\\";
    values.CommentLines.assign(10, "Bitte schnell liefern.");
    const std::string payload = OrderCodePayload(values);
    EXPECT_LE(payload.size(), OrderCodeCapacity);
    EXPECT_GT(payload.size(), OrderCodeCapacity - 8);
    EXPECT_EQ(QString::fromStdString(payload).toStdString(), payload);
    EXPECT_EQ(KeysOf(payload), KeysWhenCut());
    for (const char* key : {"product", "licences", "total-eur", "order-id", "reference", "date", "address",
                            "zip", "city", "country", "email", "phone"})
        EXPECT_EQ(FieldValue(payload, key), FieldValue(GermanPayload, key)) << key;
    // Both values are given up completely before a name is shortened, but their lines stay, as the
    // check of the keys shows.
    EXPECT_EQ(FieldValue(payload, "comments"), "");
    EXPECT_EQ(FieldValue(payload, "info"), "");
    const std::string first = FieldValue(payload, "first-name");
    const std::string last = FieldValue(payload, "last-name");
    EXPECT_EQ(longName.substr(0, first.size()), first);
    // Compares with the unescaped name, which works only because the cut falls before the
    // backslash at its end.
    EXPECT_EQ(values.LastName.substr(0, last.size()), last);
    EXPECT_GT(first.size(), 300u);
    // Cut to one length: neither keeps more than a character beyond the other.
    EXPECT_LE(first.size() > last.size() ? first.size() - last.size() : last.size() - first.size(), 3u);
}

TEST(OrderCode, CapacityIsWhatTheLargestVersionHolds)
{
    // The byte 0xC3 is neither a digit nor in the QR alphanumeric set, so the denser modes cannot
    // apply and each character costs a full byte. One byte more must throw, which fixes the
    // constant from both sides.
    EXPECT_NO_THROW(QrPng(std::string(OrderCodeCapacity, '\xc3'), TQrCharacterSet::Utf8Designator,
                          OrderCodeLargestVersion));
    EXPECT_THROW(QrPng(std::string(OrderCodeCapacity + 1, '\xc3'), TQrCharacterSet::Utf8Designator,
                       OrderCodeLargestVersion),
                 Exception);
}

} // namespace
