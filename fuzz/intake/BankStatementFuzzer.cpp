#include "BankStatement.h"
#include "PaymentMatching.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A statement is either refused with one line or gives credits with amounts; matching its
// credits against any reference never claims more than the statement holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TStatement statement = ReadStatement(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!statement.Error.empty() &&
        (!statement.Credits.empty() || statement.Error.find('\n') != std::string::npos))
        std::abort();
    long long total = 0;
    for (const TCredit& credit : statement.Credits) {
        if (credit.Cents < 0)
            std::abort();
        total += credit.Currency == EuroCurrency ? credit.Cents : 0;
    }
    TPaymentMatcher matcher(statement.Credits);
    const TOrderPayment payment = matcher.PaymentFor("RF18539007547034", 3500);
    if (payment.PaidCents < 0 || payment.PaidCents > total || payment.Status.empty())
        std::abort();
    return 0;
}
