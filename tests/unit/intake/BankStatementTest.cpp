// The bank's statement as the matching needs it: the booked entries with their amounts,
// directions, identities, references and debtors, from every version a bank exports, and a
// one-line reason for anything else.
#include "BankStatement.h"
#include "StatementXml.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(BankStatement, TakesTheBookedEntriesOfTheFixture)
{
    const TStatement statement = ReadStatementFile(Fixture);
    ASSERT_EQ(statement.Error, "");
    EXPECT_EQ(statement.Accounts, std::vector<std::string>{"DE32370199004711081500"});
    ASSERT_EQ(statement.Bookings.size(), 8u);
    const TBooking& first = statement.Bookings[0];
    EXPECT_EQ(first.Cents, 3500);
    EXPECT_EQ(first.Currency, "EUR");
    EXPECT_EQ(first.BookingDate, "2024-05-20");
    EXPECT_EQ(first.Debtor, "Ay\xc5\x9f"
                            "e \xc5\x9e"
                            "ahin-Dvo\xc5\x99\xc3\xa1k");
    EXPECT_EQ(first.StructuredReferences, std::vector<std::string>{"RF401001"});
    EXPECT_TRUE(first.Credit);
    EXPECT_FALSE(first.Reversal);
    EXPECT_EQ(first.AccountServicerReference, "202405210001");
    EXPECT_EQ(first.EntryReference, "1");
    EXPECT_EQ(first.Entry, 1);
    EXPECT_EQ(statement.Bookings[1].Remittance, "RF76 2002 Belmoth J\xc3\xbcrgen Wei\xc3\x9f");
    EXPECT_EQ(statement.Bookings[4].Debtor, "Hans \"Hansi\" M\xc3\xbcller");
    EXPECT_FALSE(statement.Bookings[5].Credit);
    EXPECT_EQ(statement.Bookings[5].Remittance, "Refund RF514004");
    EXPECT_EQ(statement.Bookings[6].Currency, "USD");
    EXPECT_EQ(statement.Bookings[7].StructuredReferences, std::vector<std::string>{"RF995005"});
    EXPECT_EQ(statement.Bookings[7].Entry, 9)
        << "the pending entry 8 counts among the entries, not the bookings";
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
    ASSERT_EQ(statement.Bookings.size(), 2u);
    EXPECT_EQ(statement.Bookings[0].Cents, 1500);
    EXPECT_EQ(statement.Bookings[0].Debtor, "Ann");
    EXPECT_EQ(statement.Bookings[0].BookingDate, "2024-05-22");
    EXPECT_EQ(statement.Bookings[1].Cents, 2550);
    EXPECT_EQ(statement.Bookings[1].Debtor, "Bob");
    EXPECT_EQ(statement.Bookings[1].Remittance, "one two");
}

TEST(BankStatement, ReadsReversalsDebitsAndTheEntriesIdentities)
{
    const TStatement statement =
        ReadStatement(StatementXml(EntryXml(CreditXml("15.00", "").Debit().Identified("A-1", "7")) +
                                   EntryXml(CreditXml("15.00", "").Reversed().Identified("", "8")) +
                                   EntryXml(CreditXml("15.00", "").Reversed("false"))));
    ASSERT_EQ(statement.Error, "");
    ASSERT_EQ(statement.Bookings.size(), 3u);
    EXPECT_FALSE(statement.Bookings[0].Credit);
    EXPECT_EQ(statement.Bookings[0].AccountServicerReference, "A-1");
    EXPECT_EQ(statement.Bookings[0].EntryReference, "7");
    EXPECT_TRUE(statement.Bookings[1].Credit);
    EXPECT_TRUE(statement.Bookings[1].Reversal);
    EXPECT_EQ(statement.Bookings[1].AccountServicerReference, "");
    EXPECT_FALSE(statement.Bookings[2].Reversal);
    EXPECT_EQ(statement.Bookings[2].Entry, 3);
}

TEST(BankStatement, SupplementaryDataHoldsAnotherNamespacesElements)
{
    const TStatement statement = ReadStatement(Statement(
        "08", "<Ntry><Amt Ccy=\"EUR\">35.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
              "<SplmtryData><Envlp><y:Bank xmlns:y=\"urn:other\"><y:Z/></y:Bank></Envlp></SplmtryData>"
              "</Ntry>"));
    EXPECT_EQ(statement.Error, "");
    EXPECT_EQ(statement.Bookings.size(), 1u);
}

TEST(BankStatement, AnEntryWithoutDetailsIsOneCredit)
{
    const TStatement statement = ReadStatement(
        Statement("04", "<Ntry><Amt Ccy=\"EUR\">12.30</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
                        "<BookgDt><Dt>2024-05-23</Dt></BookgDt></Ntry>"));
    ASSERT_EQ(statement.Error, "");
    ASSERT_EQ(statement.Bookings.size(), 1u);
    EXPECT_EQ(statement.Bookings[0].Cents, 1230);
    EXPECT_EQ(statement.Bookings[0].Remittance, "");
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
        {"an intraday report dressed as a statement",
         StatementXml(EntryXml(CreditXml("15.00", "")), std::string(ProductSettings::Iban),
                      "urn:iso:std:iso:20022:tech:xsd:camt.052.001.08"),
         "is not a camt.053 bank statement (its namespace is "
         "\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.08\")"},
        {"a version not read", Statement("13", ""), "is not a camt.053 bank statement"},
        {"no namespace", "<Document><BkToCstmrStmt/></Document>", "is not a camt.053 bank statement"},
        {"another XML document", "<html><body/></html>", "is not a camt.053 bank statement"},
        {"an empty document element", "<Document/>", "is not a camt.053 bank statement"},
        {"no XML at all", "Datum;Betrag\n2024-05-20;35,00\n", "is not well-formed XML"},
        {"a cut statement", Statement("08", "<Ntry><Amt Ccy=\"EUR\">1.00</Amt></Ntry>").substr(0, 240),
         "is not well-formed XML"},
        {"an encoding name over two lines, quoted on one",
         "<?xml version=\"1.0\" encoding=\"UT\nF-8\"?><Document/>", "is not well-formed XML"},
        {"a namespace with a line break, quoted on one",
         "<Document xmlns=\"urn:camt&#10;053\"><BkToCstmrStmt/></Document>",
         "is not a camt.053 bank statement (its namespace is \"urn:camt 053\")"},
        {"another namespace's element in an entry, named like the envelope of supplementary data",
         Statement("08", "<Ntry><y:Envlp xmlns:y=\"urn:other\"><y:Z/></y:Envlp></Ntry>"),
         "has the element Envlp in another namespace than its document's (\"urn:other\")"},
        {"an envelope outside supplementary data holding another namespace's element",
         Statement("08", "<Envlp><y:Z xmlns:y=\"urn:other\"/></Envlp>"),
         "has the element Z in another namespace than its document's (\"urn:other\")"},
        {"a document type with entities",
         "<!DOCTYPE Document [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<Document><BkToCstmrStmt/></Document>",
         "declares a document type"},
        {"nesting without end",
         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>" +
             Repeated("<a>", 10000),
         "nests its elements too deeply"},
        {"a booked credit with an amount in words",
         Statement(
             "08",
             "<Ntry><Amt Ccy=\"EUR\">ten</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>"),
         "has a booked entry without a readable amount (\"ten\")"},
        {"a booked credit with a negative amount",
         Statement(
             "08",
             "<Ntry><Amt Ccy=\"EUR\">-5.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>"),
         "has a booked entry without a readable amount"},
        {"an amount over two lines, quoted on one",
         Statement("08",
                   "<Ntry><Amt Ccy=\"EUR\">1\n2</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts></Ntry>"),
         "has a booked entry without a readable amount (\"1 2\")"},
        {"a booked debit with absurd digits",
         Statement("08", "<Ntry><Amt Ccy=\"EUR\">" + Repeated("9", 40) +
                             "</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>"),
         "has a booked entry without a readable amount"},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStatement statement = ReadStatement(c.Xml);
        EXPECT_EQ(statement.Error.rfind(c.Error, 0), 0u) << statement.Error;
        EXPECT_EQ(std::ranges::count_if(statement.Error,
                                        [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; }),
                  0);
        EXPECT_TRUE(statement.Bookings.empty());
    }
}

} // namespace
