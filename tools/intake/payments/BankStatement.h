#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The booked entries of a bank statement in ISO 20022 camt.053 (versions 001.02 to 001.08).
// The document must declare one of those versions' namespaces; below the document element the
// elements are read by their local names, whatever prefix the bank uses.

// The currency of the credits that pay orders.
inline const std::string EuroCurrency = "EUR";

// A booked entry, or one transaction of an entry that books several with their own amounts.
struct TBooking {
    // Never negative: the direction says which way the money went.
    long long Cents = 0;
    // The whole entry's amount: the transactions of one entry share it.
    long long EntryCents = 0;
    // The currency as the bank gives it, e.g. "EUR".
    std::string Currency;
    // "2024-05-20"
    std::string BookingDate;
    std::string Debtor;
    // The unstructured remittance lines, joined by blanks.
    std::string Remittance;
    // The structured creditor references, as written.
    std::vector<std::string> StructuredReferences;
    // CdtDbtInd CRDT: money came in; else it went out (DBIT).
    bool Credit = false;
    // RvslInd true: the entry undoes an earlier booking of the other direction; its own
    // direction says which way the money went (a credit gives back what a debit took).
    bool Reversal = false;
    // The entry's account-servicer reference (AcctSvcrRef) and entry reference (NtryRef), as
    // written; the transactions of one entry share them.
    std::string AccountServicerReference;
    std::string EntryReference;
    // The entry's position in its statement, from 1: the transactions of one entry share it.
    int Entry = 0;
    // The key under which the entry counts once (see EntryIdentities); TPaymentMatcher::Add
    // gives it to the bookings it takes.
    std::string Identity;
};

struct TStatement {
    std::vector<TBooking> Bookings;
    // The account of each statement in the document (Stmt/Acct/Id/IBAN, as written; empty
    // when a statement names its account otherwise).
    std::vector<std::string> Accounts;
    // Why the text is not a statement that can be read; empty when it is.
    std::string Error;
};

// A statement larger than this is refused before it is read: a month of a vendor's account
// is far smaller.
constexpr std::size_t LargestStatementBytes = 32 * 1024 * 1024;

// The booked entries (status BOOK), credits and debits, in the order the statement lists them.
// An entry that books several transactions with their own amounts gives one booking each.
TStatement ReadStatement(std::string_view xml);

// The same for a file; a file that cannot be read or is too large gives its reason.
TStatement ReadStatementFile(const std::string& path);
