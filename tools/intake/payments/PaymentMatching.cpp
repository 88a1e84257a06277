#include "PaymentMatching.h"

#include "Cents.h"
#include "CreditorReference.h"
#include "RemittanceReferences.h"

#include <algorithm>
#include <climits>
#include <map>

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
    return !booking.Credit || booking.Reversal;
}

std::string EntryIdentity(const TBooking& booking)
{
    if (!booking.AccountServicerReference.empty())
        return "AcctSvcrRef " + booking.AccountServicerReference;
    if (!booking.EntryReference.empty())
        return "NtryRef " + booking.EntryReference + " " + std::to_string(booking.Cents) + " " +
               booking.Currency + (booking.Credit ? " CRDT " : " DBIT ") + booking.BookingDate;
    return "";
}

std::string PaymentStatus(const TOrderPayment& payment, std::optional<long long> priceCents, bool enclosed)
{
    if (enclosed)
        return "enclosed";
    if (!payment.Booked || payment.PaidCents <= 0)
        return "unpaid";
    if (!priceCents)
        return "price-unknown";
    if (payment.PaidCents < *priceCents)
        return "underpaid";
    return payment.PaidCents == *priceCents ? "paid" : "overpaid";
}

std::string TPaymentMatcher::Add(const std::vector<TBooking>& bookings)
{
    // The transactions of one entry share its identity; another entry with it is the same.
    std::map<std::string, int> entryOf;
    std::vector<const TBooking*> added;
    long long allCents = AllCents;
    for (const TBooking& booking : bookings) {
        const std::string identity = EntryIdentity(booking);
        if (!identity.empty()) {
            if (Entries.contains(identity))
                continue;
            const auto [known, isNew] = entryOf.emplace(identity, booking.Entry);
            if (!isNew && known->second != booking.Entry)
                continue;
        }
        if (__builtin_add_overflow(allCents, booking.Cents, &allCents))
            return "holds amounts that add up, with those of the statements before, past " +
                   CentsText(LLONG_MAX) + "; not used";
        added.push_back(&booking);
    }
    AllCents = allCents;
    for (const auto& [identity, entry] : entryOf)
        Entries.insert(identity);
    for (const TBooking* booking : added) {
        Bookings.push_back(*booking);
        References.push_back(ReferencesNamedBy(*booking));
        Claimed.push_back(false);
    }
    return "";
}

TOrderPayment TPaymentMatcher::PaymentFor(const std::string& canonicalReference)
{
    TOrderPayment payment;
    for (std::size_t i = 0; i < Bookings.size(); ++i) {
        const TBooking& booking = Bookings[i];
        if (booking.Currency != EuroCurrency || References[i] != std::vector<std::string>{canonicalReference})
            continue;
        Claimed[i] = true;
        payment.Booked = true;
        payment.PaidCents += TakesBack(booking) ? -booking.Cents : booking.Cents;
        payment.BookingDate = std::max(payment.BookingDate, booking.BookingDate);
    }
    return payment;
}

std::vector<TUnclaimedBooking> TPaymentMatcher::Unclaimed() const
{
    std::vector<TUnclaimedBooking> unclaimed;
    for (std::size_t i = 0; i < Bookings.size(); ++i) {
        const bool ambiguous = References[i].size() > 1 && Bookings[i].Currency == EuroCurrency;
        if (ambiguous || (!Claimed[i] && !TakesBack(Bookings[i])))
            unclaimed.push_back({Bookings[i], References[i], ambiguous});
    }
    return unclaimed;
}
