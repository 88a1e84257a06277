#include "PaymentActs.h"

#include "OrderActs.h"

TPaymentActs::TPaymentActs(TSqliteDatabase& database)
{
    for (const TAct& act : AllActs(database)) {
        const long long cents = act.Cents.value_or(0);
        TVendorSettlement& settlement = Settlements[act.OrderId];
        switch (act.Kind) {
        case TActKind::CashCounted:
            settlement.Envelope = TEnvelopeWord::CashCounted;
            settlement.CountedCents = cents;
            break;
        case TActKind::ChequeCleared:
            settlement.Envelope = TEnvelopeWord::ChequeCleared;
            break;
        case TActKind::EnvelopeRefused:
            settlement.Envelope = TEnvelopeWord::Refused;
            break;
        case TActKind::CreditAssigned:
            Shares.push_back({act.BookingId, act.OrderId, cents});
            break;
        case TActKind::ShortfallAccepted:
            settlement.AcceptedShortfallCents += cents;
            break;
        case TActKind::OverpaymentRefunded:
            settlement.RefundedSurplusCents += cents;
            break;
        case TActKind::Cancelled:
        case TActKind::Corrected:
        case TActKind::FirstReminder:
        case TActKind::SecondReminder:
        case TActKind::ShippingFailed:
        case TActKind::Erased:
            break;
        }
    }
}

void TPaymentActs::AssignCredits(TPaymentMatcher& matcher) const
{
    for (const TShare& share : Shares)
        matcher.Assign(share.BookingId, share.OrderId, share.Cents);
}

TVendorSettlement TPaymentActs::SettlementOf(long long orderId) const
{
    const auto found = Settlements.find(orderId);
    return found == Settlements.end() ? TVendorSettlement() : found->second;
}
