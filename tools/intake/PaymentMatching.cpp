/*
 * Matches credits to orders by reference. The constructor compacts each remittance once;
 * PaymentFor then goes through all credits, adds up those that carry the reference and marks them
 * in Matched. Unmatched reads these marks, so it has to be called after PaymentFor has run for
 * every order.
 */
#include "PaymentMatching.h"

#include "CreditorReference.h"

#include <utility>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Compact(const std::string& text)
{
    std::string compact;
    for (const char c : text)
        if (!IsBlank(c))
            compact += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return compact;
}

std::string Status(long long paid, long long total)
{
    // Tested first, so an order with a total of 0 and no credit is "unpaid", not "paid".
    if (paid == 0)
        return "unpaid";
    if (paid < total)
        return "underpaid";
    return paid == total ? "paid" : "overpaid";
}

} // namespace

TPaymentMatcher::TPaymentMatcher(std::vector<TCredit> credits)
    : Credits(std::move(credits)), Matched(Credits.size(), false)
{
    for (const TCredit& credit : Credits)
        CompactRemittance.push_back(Compact(credit.Remittance));
}

bool TPaymentMatcher::Carries(std::size_t credit, const std::string& reference) const
{
    // A structured reference must be equal as a whole, while the remittance may hold other text
    // around it.
    for (const std::string& structured : Credits[credit].StructuredReferences)
        if (Compact(structured) == reference)
            return true;
    return CompactRemittance[credit].find(reference) != std::string::npos;
}

TOrderPayment TPaymentMatcher::PaymentFor(const std::string& reference, long long totalEuroCents)
{
    TOrderPayment payment;
    const std::string compact = Compact(reference);
    // The validity test also keeps out an empty reference, which would be found in every
    // remittance.
    for (std::size_t i = 0; i < Credits.size() && IsValidCreditorReference(compact); ++i) {
        if (Credits[i].Currency != EuroCurrency || !Carries(i, compact))
            continue;
        Matched[i] = true;
        payment.PaidCents += Credits[i].Cents;
        // Dates written year first compare correctly as text, and the empty start value is less
        // than any of them.
        if (Credits[i].BookingDate > payment.BookingDate)
            payment.BookingDate = Credits[i].BookingDate;
    }
    payment.Status = Status(payment.PaidCents, totalEuroCents);
    return payment;
}

std::vector<TCredit> TPaymentMatcher::Unmatched() const
{
    std::vector<TCredit> unmatched;
    for (std::size_t i = 0; i < Credits.size(); ++i)
        if (!Matched[i])
            unmatched.push_back(Credits[i]);
    return unmatched;
}
