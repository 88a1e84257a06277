#pragma once

#include "BankStatement.h"
#include "VendorSettlement.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the statement's bookings pay orders, by the orders' creditor references alone; names
// are never guessed. The rules are kept apart from the records written, so that an order
// book kept from one run to the next can apply them as well.

// The references a booking names: its structured creditor references whose check digits
// hold and those its remittance text names (see RemittanceReferences.h), canonical, each once.
std::vector<std::string> ReferencesNamedBy(const TBooking& booking);

// Whether the booking takes money back from the order it names: a debit (a refund, a returned
// credit, a credit's reversal). A credit pays, a debit's reversal booked as a credit among
// them: it gives back what the debit took.
bool TakesBack(const TBooking& booking);

// The booking's amount as it counts for the order it names: negative when it takes back.
long long SignedCents(const TBooking& booking);

// The key under which each booking's bank entry counts once, for the bookings of one statement:
// the entry's account-servicer reference, else all the entry holds (booking date, amount,
// currency, direction, reversal, and each transaction's amount, remittance, structured
// references and debtor) with the entry's place among the entries of the statement that hold
// the same, so that a statement read twice adds nothing while two identical entries in it are
// two. The entry reference is no key: banks number entries afresh in each statement, so it
// would take one day's entry for another's, and the month's statement's for a new one. The
// transactions of one entry share its key.
std::vector<std::string> EntryIdentities(const std::vector<TBooking>& statement);

// How the identity of an entry known by all it holds (and so by its payer's name) starts.
inline constexpr std::string_view ContentIdentityStart = "Content ";

struct TOrderPayment {
    // The credits in euros for the order less what was taken back.
    long long PaidCents = 0;
    // Whether any booking in euros named the order or was given to it.
    bool Booked = false;
    // The latest booking date of those bookings.
    std::string BookingDate;
    // A later order under a reference an earlier order holds: what is booked under it pays
    // the earlier one, and this one is given nothing.
    bool Later = false;
    // What the debits and reversals among those bookings took back.
    long long TakenBackCents = 0;
};

enum class TPaymentStatus {
    Paid,
    Underpaid,
    Overpaid,
    Unpaid,
    // Paid inside its letter (cash or cheque), and the vendor has not yet said what came.
    AwaitingConfirmation,
    // Paid inside its letter, and the vendor found nothing enclosed or the cheque bounced.
    Refused,
    Duplicate,
    PriceUnknown,
    // A statement's booking that paid or took back from no order.
    UnknownPayment,
    // A statement's booking that names two or more references.
    Ambiguous,
    // An order the vendor cancelled (see CancelledPayment.h): nothing is left under it, or
    // what is left is to be given back.
    Cancelled,
    RefundDue
};

// "paid", "underpaid", "overpaid", "unpaid", "awaiting-confirmation", "refused", "duplicate",
// "price-unknown", "unknown-payment", "ambiguous", "cancelled", "refund-due".
std::string_view PaymentStatusText(TPaymentStatus status);

// Duplicate for an order under a reference that an earlier order holds (what is booked under
// it pays the earlier one, and the vendor settles this one by hand, however it says it is
// paid); else, for an order paid inside its letter (cash or cheque): PriceUnknown when its
// price is not known (so that nothing is shipped for a count or a delivery the wizard never
// writes), AwaitingConfirmation until the vendor says what came, Refused when nothing did
// and nothing was booked for it either;
// then Unpaid when nothing is left of what was received for it (ReceivedCents),
// PriceUnknown when the order's price cannot be worked out, and Paid, Underpaid or Overpaid
// against its price, with a shortfall the vendor accepted counted as paid and a surplus sent
// back as not.
TPaymentStatus PaymentStatus(const TOrderPayment& payment, std::optional<long long> priceCents, bool enclosed,
                             bool duplicate, const TVendorSettlement& settlement);

// What counts as paid against the price: what was received, with a shortfall the vendor
// accepted and without a surplus the vendor sent back; nothing when nothing was received.
std::optional<long long> CountedCents(const TOrderPayment& payment, std::optional<long long> priceCents,
                                      bool enclosed, const TVendorSettlement& settlement);

// What the order was paid, as list shows it: what the bookings paid, with the cash counted or
// the cheque cleared (at the price) for an order paid inside its letter; nothing when no
// booking named it and nothing came in its envelope.
std::optional<long long> ReceivedCents(const TOrderPayment& payment, std::optional<long long> priceCents,
                                       bool enclosed, const TVendorSettlement& settlement);

// A booking that paid no order, with the references it names: one that names two or more
// is ambiguous and pays none of them.
struct TUnclaimedBooking {
    TBooking Booking;
    std::vector<std::string> References;
    // It is in euros and names two or more references.
    bool Ambiguous = false;
    // The book's number for it; 0 for a booking of a statement read without a book.
    long long BookingId = 0;
};

class TPaymentMatcher {
public:
    // Adds the bookings of one statement, each with its entry's identity; an entry already
    // added, from this statement or an earlier one, is passed over. Returns why nothing of the statement was
    // added (its amounts with those before would add up past what a sum holds), empty when it was.
    std::string Add(const std::vector<TBooking>& bookings);

    // Adds a booking kept from an earlier run, whose entry was counted then, with the
    // references it names and the book's number for it, so that a book applies the same rule
    // to what it keeps.
    void AddKept(const TBooking& booking, const std::vector<std::string>& references, long long bookingId);

    // Gives cents of the kept booking of that number to the order of that number (the
    // vendor's word, for a credit that paid no order): the share pays that order alone, and
    // the booking pays none under its references and is no longer unclaimed. A number no kept
    // booking has is passed over.
    void Assign(long long bookingId, long long orderId, long long cents);

    // The bookings passed over by Add because their entry was added before.
    int Repeated() const { return RepeatedBookings; }

    // What the bookings in euros that name this reference and no other paid: a reference pays
    // one order, the first under it, and a later one is given nothing.
    TOrderPayment PaymentFor(const std::string& canonicalReference);

    // What the next order, taken in the orders' order, is paid under its reference: the first
    // order under a reference is paid what PaymentFor gives, a later one nothing (Later); an
    // order without a reference is paid nothing. The shares given to the order's number
    // (Assign; 0 for an order outside a book) are added either way.
    TOrderPayment PaymentForNextOrder(const std::string& canonicalReference, long long orderId = 0);

    // In the statements' order: every credit, every reversal and every debit naming a
    // reference (a refund) that paid or took back from no order (those in another currency
    // among them), and every booking in euros that names two or more references. A debit that
    // names no reference and is no reversal (the vendor's own payment) is not listed.
    std::vector<TUnclaimedBooking> Unclaimed() const;

    // Every booking added, each entry once, in the statements' order.
    const std::vector<TBooking>& Added() const { return Bookings; }

private:
    void Keep(const TBooking& booking, std::vector<std::string> references, long long bookingId);

    std::vector<TBooking> Bookings;
    std::vector<std::vector<std::string>> References;
    std::vector<bool> Claimed;
    std::vector<bool> Assigned;
    std::vector<long long> BookingIds;
    std::map<long long, std::size_t> KeptById;
    // The shares given to each order, by its number: the booking and the cents.
    std::map<long long, std::vector<std::pair<std::size_t, long long>>> SharesOf;
    // The bookings in euros that name one reference, by it, so that a book of many orders is
    // matched in time in proportion to its size.
    std::map<std::string, std::vector<std::size_t>> PayingUnder;
    std::set<std::string> Entries;
    std::set<std::string> OrderReferences;
    int RepeatedBookings = 0;
    // The sum of every amount added, in any currency: while it holds, no order's sum overflows.
    long long AllCents = 0;
};
