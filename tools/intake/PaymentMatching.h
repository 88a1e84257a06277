#pragma once

#include "BankStatement.h"

#include <string>
#include <vector>

// What the statement's credits in euros paid for an order, found by the order's creditor
// reference alone: a credit pays the order when one of its structured references is the
// order's reference, or when its unstructured remittance holds the reference with blanks
// ignored. A reference whose check digits are wrong matches nothing. Several credits for one
// order add up.
struct TOrderPayment {
    long long PaidCents = 0;
    // The latest booking date of the credits that paid, empty when none did.
    std::string BookingDate;
    // "paid", "underpaid", "overpaid" or "unpaid", the credits' sum against the order's total.
    std::string Status;
};

class TPaymentMatcher {
public:
    explicit TPaymentMatcher(std::vector<TCredit> credits);

    TOrderPayment PaymentFor(const std::string& reference, long long totalEuroCents);

    // The credits that paid no order, in the statement's order: every credit in another
    // currency, and those in euros that no order's reference claimed.
    std::vector<TCredit> Unmatched() const;

private:
    bool Carries(std::size_t credit, const std::string& reference) const;

    std::vector<TCredit> Credits;
    // Each credit's remittance without blanks, upper case.
    std::vector<std::string> CompactRemittance;
    std::vector<bool> Matched;
};
