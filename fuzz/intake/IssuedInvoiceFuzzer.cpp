#include "CrossIndustryInvoice.h"
#include "InvoiceAmounts.h"
#include "IssuedInvoiceReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// An invoice read back from XML kept in the book is one that can be written again, and
// what it writes reads back as the same invoice: the credit note made from it gives back what
// it charged, never an amount its own XML would not show.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::optional<TInvoice> read = ReadIssuedInvoice(xml, TInvoiceLanguage::German);
    if (!read)
        return 0;
    const std::string written = CrossIndustryInvoiceXml(*read);
    const std::optional<TInvoice> again = ReadIssuedInvoice(written, TInvoiceLanguage::English);
    if (!again || CrossIndustryInvoiceXml(*again) != written ||
        InvoiceAmounts(*again).GrossCents != InvoiceAmounts(*read).GrossCents)
        std::abort();
    return 0;
}
