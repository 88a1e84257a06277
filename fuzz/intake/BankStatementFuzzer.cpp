#include "BankStatement.h"
#include "CreditorReference.h"
#include "PaymentMatching.h"
#include "RemittanceReferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A statement is either refused with one line or gives bookings with amounts; the references
// a booking names are valid and canonical, no order is paid more than the statement's
// credits hold, and the same statement taken again adds nothing. The input is also read as a
// remittance text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& reference : ReferencesNamedIn(text))
        if (!IsValidCreditorReference(reference) || CanonicalReference(reference) != reference)
            std::abort();

    const TStatement statement = ReadStatement(text);
    if (!statement.Error.empty() &&
        (!statement.Bookings.empty() || statement.Error.find('\n') != std::string::npos))
        std::abort();
    TPaymentMatcher matcher;
    if (!matcher.Add(statement.Bookings).empty())
        return 0;
    long long credits = 0;
    for (const TBooking& booking : statement.Bookings) {
        if (booking.Cents < 0)
            std::abort();
        for (const std::string& reference : ReferencesNamedBy(booking))
            if (!IsValidCreditorReference(reference))
                std::abort();
        // The matcher took them all, so their sum holds.
        credits += booking.Currency == EuroCurrency && !TakesBack(booking) ? booking.Cents : 0;
    }
    const std::size_t added = matcher.Added().size();
    for (const std::string& reference : {"RF18539007547034", "RF401001"}) {
        const TOrderPayment payment = matcher.PaymentFor(reference);
        if (payment.PaidCents > credits ||
            PaymentStatusText(PaymentStatus(payment, 3500, false, false, {})).empty())
            std::abort();
    }
    if (!matcher.Add(statement.Bookings).empty() || matcher.Added().size() != added)
        std::abort();
    return 0;
}
