/*
 * Matches bank bookings to orders by reference and derives payment statuses. Bookings enter
 * through Add, which drops repeated entries, or AddKept, which takes them as given; both store
 * them through Keep, in parallel vectors that share one index. Assign ties a kept booking to an
 * order, so it must follow that booking's AddKept and precede the questions about orders.
 * PaymentForNextOrder sums what pays an order and marks the bookings it claims, so Unclaimed is
 * complete only after the orders have been asked for. The free functions combine such a payment
 * with the price and the vendor's word.
 */
#include "PaymentMatching.h"

#include "Cents.h"
#include "CreditorReference.h"
#include "RemittanceReferences.h"

#include <algorithm>
#include <climits>
#include <map>

// Structured references come first, and only valid ones; those found in the remittance follow. One
// named in both places is listed once, so the booking still names a single reference and Keep lets
// it pay.
std::vector<std::string> ReferencesNamedBy(const TBooking& booking)
{
    std::vector<std::string> references;
    for (const std::string& structured : booking.StructuredReferences) {
        const std::string reference = CanonicalReference(structured);
        if (IsValidCreditorReference(reference) &&
            std::find(references.begin(), references.end(), reference) == references.end())
            references.push_back(reference);
    }
    for (const std::string& reference : ReferencesNamedIn(booking.Remittance))
        if (std::find(references.begin(), references.end(), reference) == references.end())
            references.push_back(reference);
    return references;
}

bool TakesBack(const TBooking& booking)
{
    return !booking.Credit;
}

// A credit of 2500 and a debit of 1000 under one reference thus sum to 1500.
long long SignedCents(const TBooking& booking)
{
    return TakesBack(booking) ? -booking.Cents : booking.Cents;
}

namespace {

// A field of an entry's content, told apart from the next whatever it holds.
std::string Field(std::string_view text)
{
    // The length in front marks where the text ends: "ab" and "c" give "2:ab1:c", but "a" and "bc"
    // give "1:a2:bc".
    return std::to_string(text.size()) + ":" + std::string(text);
}

// All an entry without an account-servicer reference holds; its bookings are [first, end).
std::string EntryContent(const std::vector<TBooking>& statement, std::size_t first, std::size_t end)
{
    const TBooking& entry = statement[first];
    std::string content = Field(entry.BookingDate) + Field(std::to_string(entry.EntryCents)) +
                          Field(entry.Currency) + (entry.Credit ? "C" : "D") + (entry.Reversal ? "R" : "-");
    for (std::size_t i = first; i < end; ++i) {
        const TBooking& part = statement[i];
        // The number of references precedes them, so that a reference cannot be taken for the next
        // booking's first field.
        content += Field(std::to_string(part.Cents)) + Field(part.Remittance) + Field(part.Debtor) +
                   Field(std::to_string(part.StructuredReferences.size()));
        for (const std::string& reference : part.StructuredReferences)
            content += Field(reference);
    }
    return content;
}

} // namespace

std::vector<std::string> EntryIdentities(const std::vector<TBooking>& statement)
{
    std::vector<std::string> identities;
    std::map<std::string, int> sameContent;
    for (std::size_t first = 0; first < statement.size();) {
        std::size_t end = first + 1;
        // An entry's bookings must stand side by side, since the group ends where Entry changes.
        while (end < statement.size() && statement[end].Entry == statement[first].Entry)
            ++end;
        const TBooking& entry = statement[first];
        std::string identity;
        if (!entry.AccountServicerReference.empty()) {
            identity = "AcctSvcrRef " + entry.AccountServicerReference;
        } else {
            // Two entries of equal content in one statement are numbered 1 and 2, so both count;
            // reading the same statement again gives the same numbers, so both are recognised. A
            // change to the content's format changes these identities.
            const std::string content = EntryContent(statement, first, end);
            identity =
                std::string(ContentIdentityStart) + std::to_string(++sameContent[content]) + " " + content;
        }
        // One identity for each booking keeps the result parallel to the statement, as Add relies
        // on.
        identities.insert(identities.end(), end - first, identity);
        first = end;
    }
    return identities;
}

std::string_view PaymentStatusText(TPaymentStatus status)
{
    switch (status) {
    case TPaymentStatus::Paid:
        return "paid";
    case TPaymentStatus::Underpaid:
        return "underpaid";
    case TPaymentStatus::Overpaid:
        return "overpaid";
    case TPaymentStatus::Unpaid:
        return "unpaid";
    case TPaymentStatus::AwaitingConfirmation:
        return "awaiting-confirmation";
    case TPaymentStatus::Refused:
        return "refused";
    case TPaymentStatus::Duplicate:
        return "duplicate";
    case TPaymentStatus::PriceUnknown:
        return "price-unknown";
    case TPaymentStatus::UnknownPayment:
        return "unknown-payment";
    case TPaymentStatus::Ambiguous:
        return "ambiguous";
    case TPaymentStatus::Cancelled:
        return "cancelled";
    case TPaymentStatus::RefundDue:
        return "refund-due";
    }
    return "unpaid";
}

namespace {

// What the statements paid may come up to what a sum holds (see Add); the vendor's amounts on
// top of it stay there.
long long SaturatedSum(long long first, long long second)
{
    long long sum = 0;
    // Two numbers overflow only when they have the same sign, so the second alone tells which
    // limit was passed.
    if (__builtin_add_overflow(first, second, &sum))
        return second > 0 ? LLONG_MAX : LLONG_MIN;
    return sum;
}

// What came in the envelope: nothing while the vendor has not said or found nothing.
std::optional<long long> EnvelopeCents(std::optional<long long> priceCents,
                                       const TVendorSettlement& settlement)
{
    if (settlement.Envelope == TEnvelopeWord::CashCounted)
        return settlement.CountedCents;
    // A cleared cheque counts as the whole price; without a known price it counts as nothing
    // received.
    if (settlement.Envelope == TEnvelopeWord::ChequeCleared)
        return priceCents;
    return std::nullopt;
}

} // namespace

std::optional<long long> ReceivedCents(const TOrderPayment& payment, std::optional<long long> priceCents,
                                       bool enclosed, const TVendorSettlement& settlement)
{
    const std::optional<long long> envelope =
        enclosed ? EnvelopeCents(priceCents, settlement) : std::optional<long long>();
    // No value means that nothing is known to have come; bookings that cancel each other out give
    // 0 instead.
    if (!payment.Booked && !envelope)
        return std::nullopt;
    return SaturatedSum(payment.PaidCents, envelope.value_or(0));
}

std::optional<long long> CountedCents(const TOrderPayment& payment, std::optional<long long> priceCents,
                                      bool enclosed, const TVendorSettlement& settlement)
{
    const std::optional<long long> received = ReceivedCents(payment, priceCents, enclosed, settlement);
    if (!received)
        return std::nullopt;
    // With 4800 received, an accepted shortfall of 200 gives 5000, which settles a price of 5000
    // exactly.
    return SaturatedSum(SaturatedSum(*received, settlement.AcceptedShortfallCents),
                        -settlement.RefundedSurplusCents);
}

TPaymentStatus PaymentStatus(const TOrderPayment& payment, std::optional<long long> priceCents, bool enclosed,
                             bool duplicate, const TVendorSettlement& settlement)
{
    if (duplicate)
        return TPaymentStatus::Duplicate;
    if (enclosed) {
        if (!priceCents)
            return TPaymentStatus::PriceUnknown;
        if (settlement.Envelope == TEnvelopeWord::Unconfirmed)
            return TPaymentStatus::AwaitingConfirmation;
        // What the customer transferred after all pays as any transfer does.
        if (settlement.Envelope == TEnvelopeWord::Refused && (!payment.Booked || payment.PaidCents <= 0))
            return TPaymentStatus::Refused;
    }
    const std::optional<long long> received = ReceivedCents(payment, priceCents, enclosed, settlement);
    // This looks at what was received before the vendor's adjustments, so an accepted shortfall
    // alone never makes an order paid.
    if (!received || *received <= 0)
        return TPaymentStatus::Unpaid;
    if (!priceCents)
        return TPaymentStatus::PriceUnknown;
    // CountedCents has no value only when ReceivedCents has none, which was ruled out above.
    const long long counted = *CountedCents(payment, priceCents, enclosed, settlement);
    if (counted < *priceCents)
        return TPaymentStatus::Underpaid;
    return counted == *priceCents ? TPaymentStatus::Paid : TPaymentStatus::Overpaid;
}

std::string TPaymentMatcher::Add(const std::vector<TBooking>& bookings)
{
    // The transactions of one entry share its identity; another entry with it is the same.
    const std::vector<std::string> identities = EntryIdentities(bookings);
    std::map<std::string, int> entryOf;
    std::vector<std::size_t> added;
    // The loop works on a copy and on local lists; members change only after it, so a refused
    // statement leaves the matcher as it was.
    long long allCents = AllCents;
    int repeated = 0;
    for (std::size_t i = 0; i < bookings.size(); ++i) {
        const auto [known, isNew] = entryOf.emplace(identities[i], bookings[i].Entry);
        // If entries 3 and 7 share an identity, 7 is the repeat, while the several bookings of
        // entry 3 all pass because their Entry is equal.
        if (Entries.contains(identities[i]) || (!isNew && known->second != bookings[i].Entry)) {
            ++repeated;
            continue;
        }
        // Amounts are added whatever their direction, so a debit makes no room for a further
        // credit.
        if (__builtin_add_overflow(allCents, bookings[i].Cents, &allCents))
            return "holds amounts that add up, with those of the statements before, past " +
                   CentsText(LLONG_MAX) + "; not used";
        added.push_back(i);
    }
    AllCents = allCents;
    RepeatedBookings += repeated;
    // Registered only now: inside the loop, an entry's second transaction would find its own
    // identity and be dropped as repeated.
    for (const auto& [identity, entry] : entryOf)
        Entries.insert(identity);
    for (const std::size_t i : added) {
        TBooking booking = bookings[i];
        booking.Identity = identities[i];
        Keep(booking, ReferencesNamedBy(booking), 0);
    }
    return "";
}

void TPaymentMatcher::AddKept(const TBooking& booking, const std::vector<std::string>& references,
                              long long bookingId)
{
    Keep(booking, references, bookingId);
    AllCents += booking.Cents;
}

void TPaymentMatcher::Keep(const TBooking& booking, std::vector<std::string> references, long long bookingId)
{
    // Only a euro booking naming exactly one reference pays by reference. The index is the size
    // before the push below, so this and the next step must come first.
    if (booking.Currency == EuroCurrency && references.size() == 1)
        PayingUnder[references.front()].push_back(Bookings.size());
    // Id 0 stands for a booking without an id, which Assign cannot find.
    if (bookingId != 0)
        KeptById[bookingId] = Bookings.size();
    Bookings.push_back(booking);
    References.push_back(std::move(references));
    Claimed.push_back(false);
    Assigned.push_back(false);
    BookingIds.push_back(bookingId);
}

void TPaymentMatcher::Assign(long long bookingId, long long orderId, long long cents)
{
    const auto kept = KeptById.find(bookingId);
    if (kept == KeptById.end())
        return;
    // From here on the booking pays only through its shares, which may divide it among several
    // orders.
    Assigned[kept->second] = true;
    SharesOf[orderId].emplace_back(kept->second, cents);
}

// Credits and debits are netted: 3000 in and 3000 back leave PaidCents at 0 and TakenBackCents at
// 3000, with Booked still true.
TOrderPayment TPaymentMatcher::PaymentFor(const std::string& canonicalReference)
{
    TOrderPayment payment;
    const auto paying = PayingUnder.find(canonicalReference);
    if (paying == PayingUnder.end())
        return payment;
    for (const std::size_t i : paying->second) {
        // A booking the vendor gave to an order pays that one alone.
        if (Assigned[i])
            continue;
        const TBooking& booking = Bookings[i];
        Claimed[i] = true;
        payment.Booked = true;
        payment.PaidCents += SignedCents(booking);
        if (TakesBack(booking))
            payment.TakenBackCents += booking.Cents;
        // Dates written year first compare correctly as text, and an empty one sorts before them
        // all, so this keeps the latest.
        payment.BookingDate = std::max(payment.BookingDate, booking.BookingDate);
    }
    return payment;
}

// The first order asked for with a reference takes all its bookings; a later one is only marked
// Later. The sequence of calls therefore decides who is paid, and asking twice for one order loses
// its payment by reference.
TOrderPayment TPaymentMatcher::PaymentForNextOrder(const std::string& canonicalReference, long long orderId)
{
    TOrderPayment payment;
    if (!canonicalReference.empty()) {
        if (OrderReferences.insert(canonicalReference).second)
            payment = PaymentFor(canonicalReference);
        else
            payment.Later = true;
    }
    // Shares are added on top of any payment by reference, and also reach an order without a
    // reference or one marked Later.
    const auto shares = SharesOf.find(orderId);
    if (orderId != 0 && shares != SharesOf.end())
        for (const auto& [i, cents] : shares->second) {
            payment.Booked = true;
            payment.PaidCents += cents;
            payment.BookingDate = std::max(payment.BookingDate, Bookings[i].BookingDate);
        }
    return payment;
}

std::vector<TUnclaimedBooking> TPaymentMatcher::Unclaimed() const
{
    std::vector<TUnclaimedBooking> unclaimed;
    for (std::size_t i = 0; i < Bookings.size(); ++i) {
        const bool ambiguous = References[i].size() > 1 && Bookings[i].Currency == EuroCurrency;
        // A debit that is no reversal and names no reference is left out; a credit is listed even
        // when it names none.
        const bool listed = !TakesBack(Bookings[i]) || Bookings[i].Reversal || !References[i].empty();
        if (!Assigned[i] && (ambiguous || (!Claimed[i] && listed)))
            unclaimed.push_back({Bookings[i], References[i], ambiguous, BookingIds[i]});
    }
    return unclaimed;
}
