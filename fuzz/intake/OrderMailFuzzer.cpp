#include "MailEncoding.h"
#include "OrderCodeReading.h"
#include "OrderMail.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const std::string Template = "Subject: <APPNAME> <FNAME> <LNAME> <ORDERID>\n\n"
                             "<FNAME> <LNAME>\n<REGISTRATIONCODE> <NROFCOPIES> <PAYMENTREFERENCE>\n";

const std::string_view HeaderNames[] = {
    "From: ",       "To: ",           "Subject: ",      "Date: ",
    "Message-ID: ", "MIME-Version: ", "Content-Type: ", "Content-Transfer-Encoding: "};

} // namespace

// Whatever an order code holds, the customer's e-mail goes to one plain ASCII address and has
// exactly its own headers, in their order, each line of it ASCII, ending in CR LF and at most
// 998 characters, and longer than 78 only where it holds that address, which cannot be folded;
// or there is no message and a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const TOrderRecord order = ReadOrderCode(code);
    const TOrderMail mail = ComposeOrderMail(order, std::string(order.Value("comments")), Template, 0);
    if (mail.Message.empty() == mail.Error.empty())
        std::abort();
    // The address mailed, its domain in ASCII, is one plain address.
    const std::string& address = mail.Recipient;
    if (!mail.Message.empty() && !IsPlainAddress(address))
        std::abort();
    std::size_t header = 0;
    std::size_t start = 0;
    bool inBody = false;
    while (start < mail.Message.size()) {
        const std::size_t end = mail.Message.find("\r\n", start);
        if (end == std::string::npos)
            std::abort();
        const std::string_view line = std::string_view(mail.Message).substr(start, end - start);
        start = end + 2;
        if (line.size() > 998 || line.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        if (line.size() > 78 && (inBody || line.find(address) == std::string_view::npos))
            std::abort();
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0x80 || (static_cast<unsigned char>(c) < 0x20 && c != '\t'))
                std::abort();
        if (inBody)
            continue;
        if (line.empty()) {
            inBody = true;
        } else if (line.front() != ' ') {
            if (header >= std::size(HeaderNames) || !line.starts_with(HeaderNames[header]))
                std::abort();
            ++header;
        }
    }
    if (!mail.Message.empty() && (header != std::size(HeaderNames) || !inBody))
        std::abort();
    return 0;
}
