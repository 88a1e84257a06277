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
    return !booking.Credit;
}

long long SignedCents(const TBooking& booking)
{
    return TakesBack(booking) ? -booking.Cents : booking.Cents;
}

namespace {

// A field of an entry's content, told apart from the next whatever it holds.
std::string Field(std::string_view text)
{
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
        while (end < statement.size() && statement[end].Entry == statement[first].Entry)
            ++end;
        const TBooking& entry = statement[first];
        std::string identity;
        if (!entry.AccountServicerReference.empty()) {
            identity = "AcctSvcrRef " + entry.AccountServicerReference;
        } else {
            const std::string content = EntryContent(statement, first, end);
            identity =
                std::string(ContentIdentityStart) + std::to_string(++sameContent[content]) + " " + content;
        }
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
    case TPaymentStatus::Enclosed:
        return "enclosed";
    case TPaymentStatus::Duplicate:
        return "duplicate";
    case TPaymentStatus::PriceUnknown:
        return "price-unknown";
    case TPaymentStatus::UnknownPayment:
        return "unknown-payment";
    case TPaymentStatus::Ambiguous:
        return "ambiguous";
    }
    return "unpaid";
}

TPaymentStatus PaymentStatus(const TOrderPayment& payment, std::optional<long long> priceCents, bool enclosed,
                             bool duplicate)
{
    if (duplicate)
        return TPaymentStatus::Duplicate;
    if (enclosed)
        return priceCents ? TPaymentStatus::Enclosed : TPaymentStatus::PriceUnknown;
    if (!payment.Booked || payment.PaidCents <= 0)
        return TPaymentStatus::Unpaid;
    if (!priceCents)
        return TPaymentStatus::PriceUnknown;
    if (payment.PaidCents < *priceCents)
        return TPaymentStatus::Underpaid;
    return payment.PaidCents == *priceCents ? TPaymentStatus::Paid : TPaymentStatus::Overpaid;
}

std::string TPaymentMatcher::Add(const std::vector<TBooking>& bookings)
{
    // The transactions of one entry share its identity; another entry with it is the same.
    const std::vector<std::string> identities = EntryIdentities(bookings);
    std::map<std::string, int> entryOf;
    std::vector<std::size_t> added;
    long long allCents = AllCents;
    int repeated = 0;
    for (std::size_t i = 0; i < bookings.size(); ++i) {
        const auto [known, isNew] = entryOf.emplace(identities[i], bookings[i].Entry);
        if (Entries.contains(identities[i]) || (!isNew && known->second != bookings[i].Entry)) {
            ++repeated;
            continue;
        }
        if (__builtin_add_overflow(allCents, bookings[i].Cents, &allCents))
            return "holds amounts that add up, with those of the statements before, past " +
                   CentsText(LLONG_MAX) + "; not used";
        added.push_back(i);
    }
    AllCents = allCents;
    RepeatedBookings += repeated;
    for (const auto& [identity, entry] : entryOf)
        Entries.insert(identity);
    for (const std::size_t i : added) {
        TBooking booking = bookings[i];
        booking.Identity = identities[i];
        Keep(booking, ReferencesNamedBy(booking));
    }
    return "";
}

void TPaymentMatcher::AddKept(const TBooking& booking, const std::vector<std::string>& references)
{
    Keep(booking, references);
    AllCents += booking.Cents;
}

void TPaymentMatcher::Keep(const TBooking& booking, std::vector<std::string> references)
{
    if (booking.Currency == EuroCurrency && references.size() == 1)
        PayingUnder[references.front()].push_back(Bookings.size());
    Bookings.push_back(booking);
    References.push_back(std::move(references));
    Claimed.push_back(false);
}

TOrderPayment TPaymentMatcher::PaymentFor(const std::string& canonicalReference)
{
    TOrderPayment payment;
    const auto paying = PayingUnder.find(canonicalReference);
    if (paying == PayingUnder.end())
        return payment;
    for (const std::size_t i : paying->second) {
        const TBooking& booking = Bookings[i];
        Claimed[i] = true;
        payment.Booked = true;
        payment.PaidCents += SignedCents(booking);
        payment.BookingDate = std::max(payment.BookingDate, booking.BookingDate);
    }
    return payment;
}

TOrderPayment TPaymentMatcher::PaymentForNextOrder(const std::string& canonicalReference)
{
    if (canonicalReference.empty())
        return {};
    if (!OrderReferences.insert(canonicalReference).second) {
        TOrderPayment later;
        later.Later = true;
        return later;
    }
    return PaymentFor(canonicalReference);
}

std::vector<TUnclaimedBooking> TPaymentMatcher::Unclaimed() const
{
    std::vector<TUnclaimedBooking> unclaimed;
    for (std::size_t i = 0; i < Bookings.size(); ++i) {
        const bool ambiguous = References[i].size() > 1 && Bookings[i].Currency == EuroCurrency;
        const bool listed = !TakesBack(Bookings[i]) || Bookings[i].Reversal || !References[i].empty();
        if (ambiguous || (!Claimed[i] && listed))
            unclaimed.push_back({Bookings[i], References[i], ambiguous});
    }
    return unclaimed;
}
