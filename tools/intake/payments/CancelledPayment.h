#pragma once

#include "PaymentMatching.h"

// A cancelled order pays nothing, whatever its price: what was booked under it and not yet
// taken back (refunded) is owed to the customer, RefundDue, until a refund naming its
// reference takes it back; Cancelled when nothing is left.
TPaymentStatus CancelledPaymentStatus(const TOrderPayment& payment);
