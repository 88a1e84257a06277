#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The booked credits of a bank statement in ISO 20022 camt.053 (versions 001.02 to 001.08),
// read by the elements' local names whatever namespace the bank declares.

// The currency of the credits that pay orders.
inline const std::string EuroCurrency = "EUR";

struct TCredit {
    long long Cents = 0;
    // The currency as the bank gives it, e.g. "EUR".
    std::string Currency;
    // "2024-05-20"
    std::string BookingDate;
    std::string Debtor;
    // The unstructured remittance lines, joined by blanks.
    std::string Remittance;
    // The structured creditor references, as written.
    std::vector<std::string> StructuredReferences;
};

struct TStatement {
    std::vector<TCredit> Credits;
    // Why the text is not a statement that can be read; empty when it is.
    std::string Error;
};

// A statement larger than this is refused before it is read: a month of a vendor's account
// is far smaller.
constexpr std::size_t LargestStatementBytes = 32 * 1024 * 1024;

// The booked credits (CdtDbtInd CRDT, status BOOK) in the order the statement lists them.
// An entry that books several transactions with their own amounts gives one credit each.
TStatement ReadStatement(std::string_view xml);

// The same for a file; a file that cannot be read or is too large gives its reason.
TStatement ReadStatementFile(const std::string& path);
