// What of money taken back from an invoiced order a credit note gives back: a surplus goes back
// without one, and no credit note takes the invoice below nothing.
#include "RefundCredit.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char* Name;
    long long TakenBack;
    long long PaidBefore;
    long long Standing;
    TRefundCredit Expected;
};

TEST(RefundCredit, OnlyWhatGoesBackBeyondTheSurplusIsCreditedUpToWhatTheInvoiceStandsFor)
{
    const TCase cases[] = {
        {"the surplus back", 1000, 6000, 5000, {0, 1000, 0}},
        {"surplus and invoice back", 6000, 6000, 5000, {5000, 1000, 0}},
        {"part of the invoice beside the surplus", 2000, 6000, 5000, {1000, 1000, 0}},
        {"part of a price paid to the cent", 1000, 3500, 3500, {1000, 0, 0}},
        {"all of a price paid to the cent", 3500, 3500, 3500, {3500, 0, 0}},
        {"after an earlier credit note, the rest", 3000, 2500, 2500, {2500, 0, 500}},
        {"after an earlier credit note, within the rest", 500, 2500, 2500, {500, 0, 0}},
        {"an invoice credited in full", 1000, 1000, 0, {0, 1000, 0}},
        {"more than was paid of an underpaid invoice", 3000, 2000, 3500, {3000, 0, 0}},
        {"more than was paid and than the invoice", 5000, 2000, 3500, {3500, 0, 1500}},
        {"a debit beyond what came in", 1000, -500, 3500, {1000, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRefundCredit credit = RefundCredit(c.TakenBack, c.PaidBefore, c.Standing);
        EXPECT_EQ(credit.CreditCents, c.Expected.CreditCents);
        EXPECT_EQ(credit.SurplusCents, c.Expected.SurplusCents);
        EXPECT_EQ(credit.BeyondCents, c.Expected.BeyondCents);
        EXPECT_EQ(credit.CreditCents + credit.SurplusCents + credit.BeyondCents, c.TakenBack);
    }
}

} // namespace
