#pragma once

#include "BankStatement.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// How the statement's bookings pay orders, by the orders' creditor references alone; names
// are never guessed. The rules are kept apart from the records written, so that an order
// book kept from one run to the next can apply them as well.

// The references a booking names: its structured creditor references whose check digits
// hold and those its remittance text names (see RemittanceReferences.h), canonical, each once.
std::vector<std::string> ReferencesNamedBy(const TBooking& booking);

// Whether the booking takes money back from the order it names: a debit (a refund, a returned
// credit) or a reversal, in whichever direction the bank books it. Only a booked credit that
// is no reversal pays.
bool TakesBack(const TBooking& booking);

// The key under which each booking's bank entry counts once, for the bookings of one statement:
// the entry's account-servicer reference, else its entry reference with the entry's amount,
// currency, direction and booking date (banks number entries afresh in each statement, so the
// entry reference alone would take one day's entry for another's), else all the entry holds
// (booking date, amount, currency, direction, reversal, and each transaction's amount,
// remittance, structured references and debtor) with the entry's place among the entries of
// the statement that hold the same, so that a statement read twice adds nothing while two
// identical entries in it are two. The transactions of one entry share its key.
std::vector<std::string> EntryIdentities(const std::vector<TBooking>& statement);

struct TOrderPayment {
    // The credits in euros for the order less what was taken back.
    long long PaidCents = 0;
    // Whether any booking in euros named the order.
    bool Booked = false;
    // The latest booking date of those bookings.
    std::string BookingDate;
};

// "enclosed" for an order paid inside its letter (cash or cheque) whose price is known
// ("price-unknown" when it is not, so that nothing is shipped for a count or a delivery the
// wizard never writes); else "duplicate" for an
// order under a reference that an earlier order holds (what is booked under it pays the
// earlier one); else "unpaid" when nothing
// is left of what was booked for it, "price-unknown" when the order's price cannot be worked
// out, and "paid", "underpaid" or "overpaid" against its price.
std::string PaymentStatus(const TOrderPayment& payment, std::optional<long long> priceCents, bool enclosed,
                          bool duplicate);

// A booking that paid no order, with the references it names: one that names two or more
// is ambiguous and pays none of them.
struct TUnclaimedBooking {
    TBooking Booking;
    std::vector<std::string> References;
    // It is in euros and names two or more references.
    bool Ambiguous = false;
};

class TPaymentMatcher {
public:
    // Adds the bookings of one statement, each with its entry's identity; an entry already
    // added, from this statement or an earlier one, is passed over. Returns why nothing of the statement was
    // added (its amounts with those before would add up past what a sum holds), empty when it was.
    std::string Add(const std::vector<TBooking>& bookings);

    // What the bookings in euros that name this reference and no other paid: a reference pays
    // one order, the first under it, and a later one is given nothing.
    TOrderPayment PaymentFor(const std::string& canonicalReference);

    // In the statements' order: every credit, every reversal and every debit naming a
    // reference (a refund) that paid or took back from no order (those in another currency
    // among them), and every booking in euros that names two or more references. A debit that
    // names no reference and is no reversal (the vendor's own payment) is not listed.
    std::vector<TUnclaimedBooking> Unclaimed() const;

    // Every booking added, each entry once, in the statements' order.
    const std::vector<TBooking>& Added() const { return Bookings; }

private:
    std::vector<TBooking> Bookings;
    std::vector<std::vector<std::string>> References;
    std::vector<bool> Claimed;
    std::set<std::string> Entries;
    // The sum of every amount added, in any currency: while it holds, no order's sum overflows.
    long long AllCents = 0;
};
