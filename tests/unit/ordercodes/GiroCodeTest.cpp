#include "GiroCode.h"

#include "Exceptions.h"
#include "SampleOrderCodes.h"
#include "Utf8Text.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(GiroCode, PayloadHasTheElevenFieldsOfACreditTransfer)
{
    EXPECT_EQ(GiroCodePayload(SampleGermanWireTransfer()),
              "BCD\n002\n1\nSCT\nCOBADEFFXXX\nQuorvane Software GmbH\n"
              "DE89370400440532013000\nEUR35.00\n\n\n"
              "RF18539007547034 Belmoth J\xc3\xbcrgen Wei\xc3\x9f CD-2024-4711");
}

TEST(GiroCode, RemittanceStartsWithTheReferenceAndLeavesOutWhatIsEmpty)
{
    const std::string name = "Ay\xc5\x9f"
                             "e \xc5\x9e"
                             "ahin-Dvo\xc5\x99\xc3\xa1k";
    struct TCase {
        const char* Reference;
        std::string CustomerName;
        const char* OrderId;
        std::string Remittance;
    };
    const TCase cases[] = {
        {"RF18539007547034", name, "", "RF18539007547034 Belmoth " + name},
        {"RF18539007547034", name, "T42", "RF18539007547034 Belmoth " + name + " T42"},
        {"RF18539007547034", "  " + name + " ", " T42 ", "RF18539007547034 Belmoth " + name + " T42"},
        {"RF18539007547034", " ", "", "RF18539007547034 Belmoth"},
        {"", name, "", "Belmoth " + name},
    };
    for (const TCase& c : cases) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        values.Reference = c.Reference;
        values.CustomerName = c.CustomerName;
        values.OrderId = c.OrderId;
        EXPECT_EQ(GiroCodeRemittance(values), c.Remittance) << c.CustomerName << "|" << c.OrderId;
    }
}

TEST(GiroCode, AmountIsEurosWithTwoDecimalsOrLeftToThePayer)
{
    const std::pair<long long, std::string> amounts[] = {{3500, "EUR35.00"},
                                                         {1, "EUR0.01"},
                                                         {2395, "EUR23.95"},
                                                         {100500, "EUR1005.00"},
                                                         {99999999999, "EUR999999999.99"},
                                                         {0, ""}};
    for (const auto& [cents, field] : amounts) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        values.AmountCents = cents;
        EXPECT_NE(GiroCodePayload(values).find("\nDE89370400440532013000\n" + field + "\n\n\n"),
                  std::string::npos)
            << cents;
    }
}

TEST(GiroCode, BicMayBeLeftOutAndIsWrittenWithoutBlanks)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.Bic = "";
    EXPECT_EQ(GiroCodePayload(values).substr(0, 20), "BCD\n002\n1\nSCT\n\nQuorv");
    values.Bic = "cobe de ff";
    EXPECT_EQ(GiroCodePayload(values).substr(0, 23), "BCD\n002\n1\nSCT\nCOBEDEFF\n");
}

TEST(GiroCode, RefusesWhatNoBankWouldPayTo)
{
    const std::pair<const char*, void (*)(TGiroCodeValues&)> faults[] = {
        {"IBAN check digits", [](TGiroCodeValues& v) { v.Iban = "DE88370400440532013000"; }},
        {"IBAN missing", [](TGiroCodeValues& v) { v.Iban = ""; }},
        {"BIC of nine letters", [](TGiroCodeValues& v) { v.Bic = "COBADEFFX"; }},
        {"BIC with digits for the bank", [](TGiroCodeValues& v) { v.Bic = "C0BADEFF"; }},
        {"no payee", [](TGiroCodeValues& v) { v.PayeeName = " \n "; }},
        {"payee of 71 characters", [](TGiroCodeValues& v) { v.PayeeName = std::string(71, 'Q'); }},
        {"negative amount", [](TGiroCodeValues& v) { v.AmountCents = -1; }},
        {"amount of a billion euros", [](TGiroCodeValues& v) { v.AmountCents = 100000000000; }}};
    for (const auto& [name, fault] : faults) {
        TGiroCodeValues values = SampleGermanWireTransfer();
        fault(values);
        EXPECT_THROW(GiroCodePayload(values), Exception) << name;
    }
}

TEST(GiroCode, LongTextsAreCutToTheFieldsAndThePayloadBetweenCharacters)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.PayeeName = Repeated("\xc5\x9e", 70);         // "Ş", 140 bytes
    values.CustomerName = Repeated("\xe2\x82\xac", 200); // "€", three bytes each
    const std::string payload = GiroCodePayload(values);
    EXPECT_LE(payload.size(), 331u);
    EXPECT_GT(payload.size(), 331u - 3u); // the next "€" did not fit
    EXPECT_EQ(QString::fromStdString(payload).toStdString(), payload);
    const std::string remittance = payload.substr(payload.rfind('\n') + 1);
    EXPECT_EQ(remittance.substr(0, 26), "RF18539007547034 Belmoth \xe2");
    EXPECT_LE(Utf8Length(remittance), 140u);

    values.PayeeName = "Quorvane";
    values.CustomerName = std::string(200, 'A');
    const std::string ascii = GiroCodePayload(values);
    EXPECT_EQ(ascii.substr(ascii.rfind('\n') + 1), "RF18539007547034 Belmoth " + std::string(115, 'A'));
}

TEST(GiroCode, LineBreaksAndControlsInTextsCannotMakeFields)
{
    TGiroCodeValues values = SampleGermanWireTransfer();
    values.PayeeName = "Quorvane\r\nSoftware\xe2\x80\xa8GmbH";
    values.CustomerName = "J\xc3\xbcrgen\x0bWei\xc3\x9f\xc2\x85";
    values.OrderId = "CD-\r\n2024\x1b[2J";
    const std::string payload = GiroCodePayload(values);
    EXPECT_EQ(payload, "BCD\n002\n1\nSCT\nCOBADEFFXXX\nQuorvane Software GmbH\n"
                       "DE89370400440532013000\nEUR35.00\n\n\n"
                       "RF18539007547034 Belmoth J\xc3\xbcrgen Wei\xc3\x9f CD- 2024 [2J");
}

} // namespace
