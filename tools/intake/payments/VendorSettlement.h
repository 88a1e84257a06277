#pragma once

// What the vendor said of one order's payment, beyond what the statements show: what came in
// the envelope of an order paid inside its letter, a shortfall accepted as paid and a surplus
// sent back. The book keeps it as acts; the payment rule counts it.

enum class TEnvelopeWord {
    // Nothing said yet: the envelope's content is not known to be there.
    Unconfirmed,
    CashCounted,
    ChequeCleared,
    // Nothing was enclosed, or the cheque bounced.
    Refused,
};

struct TVendorSettlement {
    TEnvelopeWord Envelope = TEnvelopeWord::Unconfirmed;
    // The cash counted, for CashCounted.
    long long CountedCents = 0;
    // What the vendor accepted as paid short of the price (bank fees), and what was paid over
    // the price and sent back outside the statements.
    long long AcceptedShortfallCents = 0;
    long long RefundedSurplusCents = 0;
};
