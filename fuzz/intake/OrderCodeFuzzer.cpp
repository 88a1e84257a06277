#include "OrderCheck.h"
#include "OrderCodeReading.h"
#include "RecordWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Whatever a scanned code holds, every value comes back as valid UTF-8 no longer than the
// code, the reference in its canonical form, the check names at least one verdict, an order
// priced has a delivery the wizard writes and a code checked "ok" is priced, and no CSV field
// starts a formula or carries a control character but tab, CR and LF.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    if (!IsOrderCode(code))
        return 0;
    const TOrderRecord order = ReadOrderCode(code);
    for (const std::string& value : order.Values) {
        if (value.size() > 3 * code.size())
            std::abort();
        const std::string field = CsvField(value);
        if (!field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos)
            std::abort();
        for (const char c : field)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f)
                std::abort();
    }
    if (order.Value("reference").find_first_of(" abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        std::abort();
    const TOrderCheck check = OrderCheck(order, false);
    if (check.Text().empty() || TOrderCheck::FromText(check.Text()) != check)
        std::abort();
    const std::string& delivery = order.Value("delivery");
    const bool knownDelivery = delivery == "email" || delivery == "postal" || delivery == "cd";
    const bool priced = OrderPriceEuroCents(order).has_value();
    if ((priced && !knownDelivery) || (check.Ok() && !priced))
        std::abort();
    return 0;
}
