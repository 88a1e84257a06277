/*
 * Tells a cancelled order still holding money from one without.
 */
#include "CancelledPayment.h"

TPaymentStatus CancelledPaymentStatus(const TOrderPayment& payment)
{
    return payment.Booked && payment.PaidCents > 0 ? TPaymentStatus::RefundDue : TPaymentStatus::Cancelled;
}
