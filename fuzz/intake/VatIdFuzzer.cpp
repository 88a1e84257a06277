#include "VatIdentification.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Whatever the comments or the vendor's value hold: a number read has its country and no
// problem, a refused one a problem and no country; the compact form is its own compact form,
// and a number read is one the comments are seen to mention.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string compact = CompactVatId(text);
    if (CompactVatId(compact) != compact)
        std::abort();
    const TVatIdReading reading = ReadVatId(compact);
    if (reading.Country.has_value() == !reading.Problem.empty())
        std::abort();
    if (reading.Country && !MentionsVatId(compact))
        std::abort();
    MentionsVatId(text);
    return 0;
}
