/*
 * Carries out the vendor's acts on payments: settling an envelope, giving a credit to orders, and
 * settling an underpaid or overpaid order. Each act runs inside the book's Change, finds its
 * orders by name, checks them against the book's present rows and only then records journal acts.
 * A failed check fills the outcome with a refusal and returns normally, which tells Change
 * nothing, so no act may be recorded before the last check has passed. After recording, the order
 * is listed again so that the message gives its new payment status.
 */
#include "VendorPaymentActs.h"

#include "Cents.h"
#include "OrderActs.h"
#include "PathText.h"

#include <algorithm>
#include <set>

namespace {

// Refused adds this to each reason, so the callers' texts end without it.
constexpr const char* NothingRecorded = "; nothing was recorded";

// "3 RF401001", or "3" for an order without a reference.
std::string OrderLabel(const TBookRow& row)
{
    const std::string& reference = row.Order.Value("reference");
    return reference.empty() ? row.Id : row.Id + " " + reference;
}

// The order's row as list gives it now.
TBookRow OrderRow(TOrderBook& book, long long id)
{
    // Rows with a Check are orders and those without are bookings, which have numbers of their
    // own; without that test a booking could be taken for the order. Every call lists the whole
    // book, and a default row comes back when none matches.
    TBookRow found;
    const std::string wanted = std::to_string(id);
    book.List(false, [&](const TBookRow& row) {
        if (row.Check && row.Id == wanted)
            found = row;
    });
    return found;
}

// The row of the one order the name means; nothing, and the refusal, when it means none or
// several.
std::optional<TBookRow> NamedOrder(TOrderBook& book, const std::string& name, std::string& refusal)
{
    // FindOrders settles which order is meant, but the payment status and counted cents the
    // callers need are in the listed row.
    const std::vector<TStoredOrder> orders = book.FindOrders(name);
    if (orders.size() == 1)
        return OrderRow(book, orders.front().Id);
    refusal = ReadablePath(name) + (orders.empty() ? " names no order in the book"
                                                   : " names several orders; name the one meant by its id");
    return std::nullopt;
}

TActOutcome Refused(const std::string& reason)
{
    return {false, reason + NothingRecorded};
}

TActOutcome Done(TOrderBook& book, long long orderId, const std::string& what)
{
    // Must run after RecordAct and inside the same change, so that the row already reflects the
    // new act.
    const TBookRow after = OrderRow(book, orderId);
    return {true,
            OrderLabel(after) + ": " + what + "; now " + std::string(PaymentStatusText(after.PaymentStatus))};
}

bool IsEnvelopeAct(TActKind kind)
{
    return kind == TActKind::CashCounted || kind == TActKind::ChequeCleared ||
           kind == TActKind::EnvelopeRefused;
}

TActKind EnvelopeActKind(TEnvelopeWord word)
{
    // There is no default case, so a compiler can warn when a word is added and not handled here.
    switch (word) {
    case TEnvelopeWord::CashCounted:
        return TActKind::CashCounted;
    case TEnvelopeWord::ChequeCleared:
        return TActKind::ChequeCleared;
    case TEnvelopeWord::Refused:
    case TEnvelopeWord::Unconfirmed:
        break;
    }
    return TActKind::EnvelopeRefused;
}

} // namespace

TActOutcome ConfirmEnvelope(TOrderBook& book, const std::string& orderName, TEnvelopeWord word,
                            long long countedCents, const std::string& date, const std::string& reason)
{
    TActOutcome outcome;
    book.Change([&](TSqliteDatabase& database) {
        std::string refusal;
        const std::optional<TBookRow> order = NamedOrder(book, orderName, refusal);
        if (!order) {
            outcome = Refused(refusal);
            return;
        }
        const long long id = std::stoll(order->Id);
        const std::string& payment = order->Order.Value("payment");
        const std::string label = OrderLabel(*order);
        if (!IsPaidInsideLetter(order->Order)) {
            outcome = Refused(label + ": paid by " + ReadablePath(payment) + ", not inside its letter");
            return;
        }
        // Only the two confirming words must match the way of payment; a refusal passes for
        // either. An order paid by "cash" with ChequeCleared is refused as "paid by cash, not by
        // cheque".
        if ((word == TEnvelopeWord::CashCounted && payment != "cash") ||
            (word == TEnvelopeWord::ChequeCleared && payment != "check")) {
            outcome = Refused(label + ": paid by " + (payment == "cash" ? "cash" : "cheque") + ", not by " +
                              (payment == "cash" ? "cheque" : "cash"));
            return;
        }
        // Any of the three envelope acts settles it, a refusal included, so cash cannot be counted
        // after the envelope was refused.
        for (const TAct& act : ActsOfOrder(database, id))
            if (IsEnvelopeAct(act.Kind)) {
                outcome = Refused(label + ": its envelope was settled on " + act.Done + " already (" +
                                  std::string(ActKindName(act.Kind)) + ")");
                return;
            }
        TAct act;
        act.Done = date;
        act.Kind = EnvelopeActKind(word);
        act.OrderId = id;
        // Only a cash count records an amount; for the other words countedCents is ignored and the
        // message shows none. A count of 0 is still an amount and is shown.
        if (word == TEnvelopeWord::CashCounted)
            act.Cents = countedCents;
        act.Reason = reason;
        RecordAct(database, act);
        outcome = Done(book, id,
                       std::string(ActKindName(act.Kind)) + (act.Cents ? " " + CentsText(*act.Cents) : ""));
    });
    return outcome;
}

TActOutcome AssignCredit(TOrderBook& book, long long bookingId, const std::vector<TCreditShare>& shares,
                         const std::string& date, const std::string& reason)
{
    TActOutcome outcome;
    book.Change([&](TSqliteDatabase& database) {
        const std::string label = "booking " + std::to_string(bookingId);
        // A split credit leaves one act for each order, so all are gathered for the refusal. The
        // journal is asked first because a given credit is no longer listed and would otherwise
        // get the less exact refusal below.
        std::vector<long long> givenTo;
        for (const TAct& act : AllActs(database))
            if (act.Kind == TActKind::CreditAssigned && act.BookingId == bookingId)
                givenTo.push_back(act.OrderId);
        if (!givenTo.empty()) {
            std::string orders;
            for (const long long order : givenTo)
                orders += (orders.empty() ? "" : ", ") + std::to_string(order);
            outcome = Refused(label + " was given to order " + orders + " already");
            return;
        }
        std::optional<TBookRow> credit;
        book.List(false, [&](const TBookRow& row) {
            if (!row.Check && row.BookingId == bookingId)
                credit = row;
        });
        // The list alone cannot tell a number that does not exist from a booking that already paid
        // an order, so the table is asked too and each gets its own refusal.
        TSqliteStatement stored(database, "SELECT cents FROM bookings WHERE id = ?1");
        if (!stored.Bind(1, bookingId).Step()) {
            outcome = Refused(label + " names no booking in the book");
            return;
        }
        const long long creditCents = stored.Number(0);
        if (!credit) {
            outcome =
                Refused(label + " is no booking that paid no order; list shows those with their number");
            return;
        }
        if (!credit->Assignable) {
            outcome = Refused(label + " is no credit in euros (a debit, a reversal or another currency)");
            return;
        }
        std::vector<TAct> acts;
        std::set<long long> orders;
        long long sharesCents = 0;
        for (const TCreditShare& share : shares) {
            std::string refusal;
            const std::optional<TBookRow> order = NamedOrder(book, share.OrderName, refusal);
            if (!order) {
                outcome = Refused(refusal);
                return;
            }
            const long long id = std::stoll(order->Id);
            // Compares ids, not the names typed, so an order named once by id and once by
            // reference is still caught.
            if (!orders.insert(id).second) {
                outcome = Refused(label + ": order " + order->Id + " is named twice");
                return;
            }
            // A share without an amount stands for the whole credit. Two such shares of a 5000
            // cent credit would add up to 10000 and fail the sum check below.
            const long long cents = share.Cents.value_or(creditCents);
            // Each share must be above zero, or 6000 and -1000 would pass as 5000. The checked
            // addition keeps an overflowing sum from being compared at all.
            if (cents <= 0 || __builtin_add_overflow(sharesCents, cents, &sharesCents)) {
                outcome = Refused(label + ": the share of order " + order->Id + " is no amount above 0.00");
                return;
            }
            TAct act;
            act.Done = date;
            act.Kind = TActKind::CreditAssigned;
            act.OrderId = id;
            act.BookingId = bookingId;
            act.Cents = cents;
            act.Reason = reason;
            acts.push_back(act);
        }
        // The sum must match to the cent: 1500 and 3500 settle a credit of 5000, while 1500 and
        // 3400 are refused.
        if (sharesCents != creditCents) {
            outcome = Refused(label + ": the shares add up to " + CentsText(sharesCents) +
                              ", not to the credit's " + CentsText(creditCents));
            return;
        }
        std::string given;
        // Recording starts only now that every share has passed, so a bad last share cannot leave
        // earlier ones in the journal.
        for (const TAct& act : acts) {
            RecordAct(database, act);
            const TBookRow after = OrderRow(book, act.OrderId);
            given += (given.empty() ? "" : ", ") + CentsText(*act.Cents) + " to " + OrderLabel(after) +
                     " (now " + std::string(PaymentStatusText(after.PaymentStatus)) + ")";
        }
        outcome = {true, label + " given: " + given};
    });
    return outcome;
}

TActOutcome SettleDifference(TOrderBook& book, const std::string& orderName, TDifferenceSettling settling,
                             const std::string& date, const std::string& reason)
{
    TActOutcome outcome;
    book.Change([&](TSqliteDatabase& database) {
        std::string refusal;
        const std::optional<TBookRow> order = NamedOrder(book, orderName, refusal);
        if (!order) {
            outcome = Refused(refusal);
            return;
        }
        const bool shortfall = settling == TDifferenceSettling::AcceptShortfall;
        const TPaymentStatus wanted = shortfall ? TPaymentStatus::Underpaid : TPaymentStatus::Overpaid;
        // The status is checked before the amounts are read, since the subtraction below needs
        // both a price and counted cents.
        if (order->PaymentStatus != wanted) {
            outcome =
                Refused(OrderLabel(*order) + ": is " + std::string(PaymentStatusText(order->PaymentStatus)) +
                        ", not " + std::string(PaymentStatusText(wanted)));
            return;
        }
        // Underpaid and Overpaid are told against a price the order has.
        const long long price = *OrderPriceEuroCents(order->Order);
        TAct act;
        act.Done = date;
        act.Kind = shortfall ? TActKind::ShortfallAccepted : TActKind::OverpaymentRefunded;
        act.OrderId = std::stoll(order->Id);
        // Subtracting in the order the status calls for keeps the amount positive: with a price of
        // 4500, 4000 counted gives a shortfall of 500 and 5000 a surplus of 500.
        act.Cents = shortfall ? price - *order->CountedCents : *order->CountedCents - price;
        act.Reason = reason;
        RecordAct(database, act);
        outcome = Done(book, act.OrderId, std::string(ActKindName(act.Kind)) + " " + CentsText(*act.Cents));
    });
    return outcome;
}
