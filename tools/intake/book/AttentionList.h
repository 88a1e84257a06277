#pragma once

#include "OrderBook.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What needs the vendor, in one list: what the rules leave open or what went wrong, each row
// with its reasons, so that nothing waits unseen.
enum class TAttention {
    // Shipped, and what paid it was taken back since: the code is out, the money back.
    PaymentTakenBack,
    // A ship run could not ship it, and it is not shipped yet.
    ShippingFailed,
    // A booking that paid or took back from no order, or that names several references.
    UnclaimedBooking,
    AmbiguousBooking,
    // Paid inside its letter, and the vendor has not yet said what came in the envelope.
    AwaitingConfirmation,
    // The order code's check found something (a duplicate reference among them).
    FlaggedCode,
    // Not shipped, and likely the same letter as another order (Finish pressed twice): the
    // vendor cancels one.
    LikelyDuplicate,
    // Its message's hand-off was begun and never confirmed.
    HandOffUnconfirmed,
    // About to ship, with the customer's comments (an invoice asked for, a company address).
    CommentsBeforeShipping,
    // Without its invoice yet, and its comments ask for one with a VAT ID that the vendor has
    // not set (correct vat-id): the invoice is never made anew.
    InvoiceDetailsInComments,
};

// "payment-taken-back", "shipping-failed", ...
std::string_view AttentionName(TAttention attention);

struct TAttentionRow {
    TBookRow Row;
    std::vector<TAttention> Reasons;
    // The last shipping failure's reason; empty for none.
    std::string ShippingFailure;
};

// The orders that need the vendor in the book's order, then the bookings, as List gives them.
void ListAttention(TOrderBook& book, const std::function<void(const TAttentionRow&)>& row);
