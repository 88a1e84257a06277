#pragma once

// What of money taken back from an order whose invoice was issued a credit note gives back.
// The invoice stays right as long as what was paid does not fall below what it stands for
// (its gross less its credit notes): what the customer paid beyond that (a surplus) goes back
// without a credit note; only what is taken back beyond the surplus is credited, and never
// more than the invoice still stands for.
struct TRefundCredit {
    // What the credit note gives back; 0 for none.
    long long CreditCents = 0;
    // Of the money taken back, what had been paid beyond what the invoice stands for.
    long long SurplusCents = 0;
    // Of the money taken back, what is more than the surplus and the invoice together.
    long long BeyondCents = 0;
};

// paidBefore: what the order was paid before the take-back; standing: what its invoice stands
// for before it. All amounts are cents of euros.
TRefundCredit RefundCredit(long long takenBackCents, long long paidBeforeCents, long long standingCents);
