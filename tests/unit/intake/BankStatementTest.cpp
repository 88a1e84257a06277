// The bank's statement as the matching needs it: the booked credits with their amounts,
// references and debtors, from every version a bank exports, and a one-line reason for
// anything else.
#include "BankStatement.h"
#include "PaymentMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Fixture = std::string(BELMOTH_TEST_DATA_DIR) + "/camt053/statement.xml";

std::string Statement(const std::string& version, const std::string& entries)
{
    return "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001." + version +
           "\"><BkToCstmrStmt><GrpHdr><MsgId>1</MsgId><CreDtTm>2024-05-21T06:00:00</CreDtTm></GrpHdr>"
           "<Stmt><Id>1</Id>" +
           entries + "</Stmt></BkToCstmrStmt></Document>";
}

TEST(BankStatement, TakesTheBookedCreditsOfTheFixture)
{
    const TStatement statement = ReadStatementFile(Fixture);
    ASSERT_EQ(statement.Error, "");
    ASSERT_EQ(statement.Credits.size(), 7u);
    const TCredit& first = statement.Credits[0];
    EXPECT_EQ(first.Cents, 3500);
    EXPECT_EQ(first.Currency, "EUR");
    EXPECT_EQ(first.BookingDate, "2024-05-20");
    EXPECT_EQ(first.Debtor, "Ay\xc5\x9f"
                            "e \xc5\x9e"
                            "ahin-Dvo\xc5\x99\xc3\xa1k");
    EXPECT_EQ(first.StructuredReferences, std::vector<std::string>{"RF401001"});
    EXPECT_EQ(statement.Credits[1].Remittance, "RF76 2002 Belmoth J\xc3\xbcrgen Wei\xc3\x9f");
    EXPECT_EQ(statement.Credits[4].Debtor, "Hans \"Hansi\" M\xc3\xbcller");
    EXPECT_EQ(statement.Credits[5].Currency, "USD");
    EXPECT_EQ(statement.Credits[6].StructuredReferences, std::vector<std::string>{"RF995005"});
}

TEST(BankStatement, ReadsTheOlderVersionsLayout)
{
    // Version 02: the status as text, the transaction's amount in its amount details, the
    // debtor's name right below the debtor, any namespace prefix.
    const std::string xml =
        "<c:Document xmlns:c=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><c:BkToCstmrStmt>"
        "<c:Stmt><c:Ntry><c:Amt Ccy=\"EUR\">40</c:Amt><c:CdtDbtInd>CRDT</c:CdtDbtInd><c:Sts>BOOK</c:Sts>"
        "<c:BookgDt><c:DtTm>2024-05-22T09:30:00</c:DtTm></c:BookgDt><c:NtryDtls>"
        "<c:TxDtls><c:AmtDtls><c:TxAmt><c:Amt Ccy=\"EUR\">15.00</c:Amt></c:TxAmt></c:AmtDtls>"
        "<c:RltdPties><c:Dbtr><c:Nm>Ann</c:Nm></c:Dbtr></c:RltdPties>"
        "<c:RmtInf><c:Strd><c:CdtrRefInf><c:Ref>RF40 "
        "1001</c:Ref></c:CdtrRefInf></c:Strd></c:RmtInf></c:TxDtls>"
        "<c:TxDtls><c:AmtDtls><c:TxAmt><c:Amt Ccy=\"EUR\">25.5</c:Amt></c:TxAmt></c:AmtDtls>"
        "<c:RltdPties><c:Dbtr><c:Nm>Bob</c:Nm></c:Dbtr></c:RltdPties>"
        "<c:RmtInf><c:Ustrd>one</c:Ustrd><c:Ustrd>two</c:Ustrd></c:RmtInf></c:TxDtls>"
        "</c:NtryDtls></c:Ntry></c:Stmt></c:BkToCstmrStmt></c:Document>";
    const TStatement statement = ReadStatement(xml);
    ASSERT_EQ(statement.Error, "");
    ASSERT_EQ(statement.Credits.size(), 2u);
    EXPECT_EQ(statement.Credits[0].Cents, 1500);
    EXPECT_EQ(statement.Credits[0].Debtor, "Ann");
    EXPECT_EQ(statement.Credits[0].BookingDate, "2024-05-22");
    EXPECT_EQ(statement.Credits[1].Cents, 2550);
    EXPECT_EQ(statement.Credits[1].Debtor, "Bob");
    EXPECT_EQ(statement.Credits[1].Remittance, "one two");
}

TEST(BankStatement, AnEntryWithoutDetailsIsOneCredit)
{
    const TStatement statement = ReadStatement(
        Statement("04", "<Ntry><Amt Ccy=\"EUR\">12.30</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
                        "<BookgDt><Dt>2024-05-23</Dt></BookgDt></Ntry>"));
    ASSERT_EQ(statement.Error, "");
    ASSERT_EQ(statement.Credits.size(), 1u);
    EXPECT_EQ(statement.Credits[0].Cents, 1230);
    EXPECT_EQ(statement.Credits[0].Remittance, "");
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

struct TRefusedCase {
    const char* Name;
    std::string Xml;
    std::string Error;
};

TEST(BankStatement, RefusesWhatIsNoReadableStatementWithOneLine)
{
    const TRefusedCase cases[] = {
        {"another ISO 20022 message",
         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.08\"><BkToCstmrAcctRpt/></Document>",
         "is not a camt.053 bank statement"},
        {"another XML document", "<html><body/></html>", "is not a camt.053 bank statement"},
        {"an empty document element", "<Document/>", "is not a camt.053 bank statement"},
        {"no XML at all", "Datum;Betrag\n2024-05-20;35,00\n", "is not well-formed XML"},
        {"a cut statement", Statement("08", "<Ntry><Amt Ccy=\"EUR\">1.00</Amt></Ntry>").substr(0, 240),
         "is not well-formed XML"},
        {"a document type with entities",
         "<!DOCTYPE Document [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<Document><BkToCstmrStmt/></Document>",
         "declares a document type"},
        {"nesting without end", "<Document><BkToCstmrStmt>" + Repeated("<a>", 10000),
         "nests its elements too deeply"},
        {"a booked credit with an amount in words",
         Statement(
             "08",
             "<Ntry><Amt Ccy=\"EUR\">ten</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>"),
         "has a booked credit without a readable amount (\"ten\")"},
        {"a booked credit with a negative amount",
         Statement(
             "08",
             "<Ntry><Amt Ccy=\"EUR\">-5.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>"),
         "has a booked credit without a readable amount"},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStatement statement = ReadStatement(c.Xml);
        EXPECT_EQ(statement.Error.rfind(c.Error, 0), 0u) << statement.Error;
        EXPECT_EQ(statement.Error.find('\n'), std::string::npos);
        EXPECT_TRUE(statement.Credits.empty());
    }
}

TEST(PaymentMatching, PairsCreditsByReferenceAloneAndAddsThemUp)
{
    TPaymentMatcher matcher(ReadStatementFile(Fixture).Credits);
    struct TCase {
        const char* Reference;
        long long TotalCents;
        const char* Status;
        long long PaidCents;
        const char* BookingDate;
    };
    const TCase cases[] = {
        {"RF401001", 3500, "paid", 3500, "2024-05-20"},
        {"RF762002", 1500, "underpaid", 1000, "2024-05-20"},
        {"RF153003", 2395, "overpaid", 2500, "2024-05-21"},
        {"RF514004", 2500, "unpaid", 0, ""},
        {"RF995005", 1500, "unpaid", 0, ""},
        {"", 1500, "unpaid", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reference);
        const TOrderPayment payment = matcher.PaymentFor(c.Reference, c.TotalCents);
        EXPECT_EQ(payment.Status, c.Status);
        EXPECT_EQ(payment.PaidCents, c.PaidCents);
        EXPECT_EQ(payment.BookingDate, c.BookingDate);
    }
    std::vector<std::string> unmatched;
    for (const TCredit& credit : matcher.Unmatched())
        unmatched.push_back(credit.Debtor + " " + credit.Currency);
    EXPECT_EQ(unmatched, (std::vector<std::string>{"Hans \"Hansi\" M\xc3\xbcller EUR", "John Smith USD",
                                                   "Eve Wrong EUR"}));
}

} // namespace
