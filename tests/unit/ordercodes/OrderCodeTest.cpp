#include "OrderCode.h"

#include "Exceptions.h"
#include "QrPicture.h"
#include "SampleOrderCodes.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string GermanPayload = "BELMOTH-ORDER 1\n"
                                  "product: Belmoth\n"
                                  "licences: 3\n"
                                  "total-eur: 35.00\n"
                                  "total-usd: 34.85\n"
                                  "payment: wire-transfer\n"
                                  "delivery: cd\n"
                                  "order-id: CD-2024-4711\n"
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
    EXPECT_EQ(OrderCodePayload(SampleGermanOrder()), GermanPayload);
}

TEST(OrderCode, PaymentAndDeliveryAreNamedInvariably)
{
    TOrderCodeValues values = SampleGermanOrder();
    values.Payment = TLetterPayment::Cash;
    values.Delivery = TLetterDelivery::Email;
    EXPECT_NE(OrderCodePayload(values).find("\npayment: cash\ndelivery: email\n"), std::string::npos);
    values.Payment = TLetterPayment::Check;
    values.Delivery = TLetterDelivery::Postal;
    EXPECT_NE(OrderCodePayload(values).find("\npayment: check\ndelivery: postal\n"), std::string::npos);
}

TEST(OrderCode, ValuesKeepEveryCharacterAndEscapeLineBreaksAndBackslashes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Temp", "C:\\\\Temp"},
        {"typed \\n", "typed \\\\n"},
        {"one\r\ntwo\rthree\nfour", "one\\ntwo\\nthree\\nfour"},
        {"\xc5\x9e"
         "ahin \xce\x9a\xcf\x8e\xcf\x83\xcf\x84\xce\xb1\xcf\x82 \xf0\x9f\x98\x80\t{}",
         "\xc5\x9e"
         "ahin \xce\x9a\xcf\x8e\xcf\x83\xcf\x84\xce\xb1\xcf\x82 \xf0\x9f\x98\x80\t{}"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"}};
    for (const auto& [typed, written] : cases) {
        TOrderCodeValues values = SampleGermanOrder();
        values.LastName = typed;
        values.CommentLines = {typed, typed};
        const std::string payload = OrderCodePayload(values);
        EXPECT_NE(payload.find("\nlast-name: " + written + "\n"), std::string::npos) << typed;
        EXPECT_NE(payload.find("\ncomments: " + written + "\\n" + written + "\n"), std::string::npos)
            << typed;
    }
}

// The value of a field line, or nothing when the line is absent.
std::string FieldValue(const std::string& payload, const std::string& key)
{
    const std::size_t start = payload.find("\n" + key + ": ");
    if (start == std::string::npos)
        return "<absent>";
    const std::size_t value = start + key.size() + 3;
    return payload.substr(value, payload.find('\n', value) - value);
}

TEST(OrderCode, WhatDoesNotFitIsCutBetweenCharactersAndSaysSo)
{
    TOrderCodeValues values = SampleGermanOrder();
    values.CommentLines = {"Dvo\xc5\x99\xc3\xa1k \\ \xf0\x9f\x98\x80", "x\\"};
    const std::string whole = OrderCodePayload(values, 100000);
    const std::string comments = FieldValue(whole, "comments");
    const std::string beforeComments = whole.substr(0, whole.find("\ncomments: "));
    // The comments' value gets what the code leaves after the fields before it, its key and
    // the truncation line: every such budget from nothing to all but the last byte.
    const std::size_t fixed = beforeComments.size() + std::string("\ncomments: \ntruncated: yes").size();
    for (std::size_t budget = 0; budget < comments.size(); ++budget) {
        const std::string payload = OrderCodePayload(values, fixed + budget);
        ASSERT_LE(payload.size(), fixed + budget);
        EXPECT_EQ(payload.substr(0, beforeComments.size()), beforeComments) << budget;
        EXPECT_EQ(payload.substr(payload.size() - 15), "\ntruncated: yes") << budget;
        EXPECT_EQ(ValidUtf8(payload), payload) << budget;
        const std::string cut = FieldValue(payload, "comments");
        EXPECT_EQ(comments.substr(0, cut.size()), cut) << budget;
        const std::size_t backslashes = cut.size() - (cut.find_last_not_of('\\') + 1);
        EXPECT_EQ(backslashes % 2, 0u) << "an escape was split: " << cut;
        EXPECT_GT(cut.size() + 4, budget) << "more would have fit";
        EXPECT_EQ(FieldValue(payload, "info"), "<absent>");
    }
    EXPECT_EQ(OrderCodePayload(values, whole.size()), whole);
}

TEST(OrderCode, LongCommentsStillLeaveTheOrderWholeInTheLargestCode)
{
    TOrderCodeValues values = SampleGermanOrder();
    values.CommentLines.assign(40, "Sehr geehrte Damen und Herren, bitte liefern Sie schnell.");
    const std::string payload = OrderCodePayload(values);
    EXPECT_LE(payload.size(), OrderCodeCapacity);
    EXPECT_GT(payload.size(), OrderCodeCapacity - 3);
    EXPECT_EQ(payload.substr(0, GermanPayload.find("\ncomments: ")),
              GermanPayload.substr(0, GermanPayload.find("\ncomments: ")));
    EXPECT_NO_THROW(QrPng(payload, TQrCharacterSet::Utf8Designator, OrderCodeLargestVersion));
}

TEST(OrderCode, CapacityIsWhatTheLargestVersionHolds)
{
    EXPECT_NO_THROW(QrPng(std::string(OrderCodeCapacity, '\xc3'), TQrCharacterSet::Utf8Designator,
                          OrderCodeLargestVersion));
    EXPECT_THROW(QrPng(std::string(OrderCodeCapacity + 1, '\xc3'), TQrCharacterSet::Utf8Designator,
                       OrderCodeLargestVersion),
                 Exception);
}

} // namespace
