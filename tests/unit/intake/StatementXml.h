/*
 * Builds bank statements as XML text that the tests write to files for the tool to read. An entry
 * starts from defaults that make it a booked credit in euros, usually through CreditXml, and is
 * varied by chained calls that hand on changed copies. EntryXml turns it into text, and
 * StatementXml puts one or several such texts, joined by +, into the statement of one account.
 * Values go in unescaped, so a caller passes text that is already valid inside XML.
 */
#pragma once

// camt.053 statements made by the tests, one entry at a time, of the vendor's account unless
// told otherwise.
#include "ProductSettings.h"

#include <string>

struct TEntryXml {
    std::string Amount = "15.00";
    std::string Direction = "CRDT";
    std::string Remittance;
    std::string StructuredReference;
    std::string AccountServicerReference;
    std::string EntryReference;
    std::string Reversal;
    std::string Currency = "EUR";
    std::string BookingDate = "2024-05-21";
    std::string Debtor = "A Customer";

    // Works on a copy, as its neighbours do, so one entry can serve as the base of several and the
    // calls can be chained in whatever order.
    TEntryXml Debit() const
    {
        TEntryXml entry = *this;
        entry.Direction = "DBIT";
        return entry;
    }
    TEntryXml Reversed(const std::string& indicator = "true") const
    {
        TEntryXml entry = *this;
        entry.Reversal = indicator;
        return entry;
    }
    TEntryXml Identified(const std::string& accountServicerReference, const std::string& entryReference) const
    {
        TEntryXml entry = *this;
        entry.AccountServicerReference = accountServicerReference;
        entry.EntryReference = entryReference;
        return entry;
    }
    TEntryXml Structured(const std::string& reference) const
    {
        TEntryXml entry = *this;
        entry.StructuredReference = reference;
        return entry;
    }
    TEntryXml In(const std::string& currency) const
    {
        TEntryXml entry = *this;
        entry.Currency = currency;
        return entry;
    }
};

inline TEntryXml CreditXml(const std::string& amount, const std::string& remittance)
{
    TEntryXml entry;
    entry.Amount = amount;
    entry.Remittance = remittance;
    return entry;
}

inline std::string EntryXml(const TEntryXml& entry)
{
    std::string xml = "<Ntry>";
    // An empty field leaves its element out altogether. The elements stand in the sequence that
    // camt.053 prescribes, so a new one has to go in at its proper place.
    if (!entry.EntryReference.empty())
        xml += "<NtryRef>" + entry.EntryReference + "</NtryRef>";
    xml += "<Amt Ccy=\"" + entry.Currency + "\">" + entry.Amount + "</Amt><CdtDbtInd>" + entry.Direction +
           "</CdtDbtInd>";
    if (!entry.Reversal.empty())
        xml += "<RvslInd>" + entry.Reversal + "</RvslInd>";
    xml += "<Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>" + entry.BookingDate + "</Dt></BookgDt>";
    if (!entry.AccountServicerReference.empty())
        xml += "<AcctSvcrRef>" + entry.AccountServicerReference + "</AcctSvcrRef>";
    xml += "<NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>" + entry.Debtor +
           "</Nm></Pty></Dbtr></RltdPties><RmtInf>";
    // Free text and structured reference are independent: an entry may have both, one or neither,
    // and with neither RmtInf stays empty.
    if (!entry.Remittance.empty())
        xml += "<Ustrd>" + entry.Remittance + "</Ustrd>";
    if (!entry.StructuredReference.empty())
        xml += "<Strd><CdtrRefInf><Ref>" + entry.StructuredReference + "</Ref></CdtrRefInf></Strd>";
    return xml + "</RmtInf></TxDtls></NtryDtls></Ntry>";
}

// Another iban makes it a statement of a different account, and another messageNamespace one of a
// different message version.
inline std::string
StatementXml(const std::string& entries, const std::string& iban = std::string(ProductSettings::Iban),
             const std::string& messageNamespace = "urn:iso:std:iso:20022:tech:xsd:camt.053.001.08")
{
    return "<?xml version=\"1.0\"?><Document xmlns=\"" + messageNamespace +
           "\"><BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Id>1</Id><Acct><Id><IBAN>" + iban +
           "</IBAN></Id></Acct>" + entries + "</Stmt></BkToCstmrStmt></Document>";
}
