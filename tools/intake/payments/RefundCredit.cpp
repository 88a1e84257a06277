#include "RefundCredit.h"

#include <algorithm>

TRefundCredit RefundCredit(long long takenBackCents, long long paidBeforeCents, long long standingCents)
{
    const long long taken = std::max(0LL, takenBackCents);
    const long long standing = std::max(0LL, standingCents);
    TRefundCredit credit;
    credit.SurplusCents = std::clamp(paidBeforeCents - standing, 0LL, taken);
    credit.CreditCents = std::min(taken - credit.SurplusCents, standing);
    credit.BeyondCents = taken - credit.SurplusCents - credit.CreditCents;
    return credit;
}
