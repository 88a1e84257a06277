/*
 * Turns an address as typed into the plain ASCII address to mail, or into an error that quotes it.
 * The domain is converted before IsPlainAddress judges the whole, so that check sees the form that
 * will be used.
 */
#include "MailRecipient.h"

#include "MailEncoding.h"

#include <idn2.h>

#include <algorithm>
#include <memory>

namespace {

bool IsAscii(std::string_view text)
{
    // Where char is signed, a byte such as 0xC3 would be negative without the cast and pass as
    // ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Named(std::string_view typed)
{
    return "the customer's e-mail address \"" + OneLine(typed) + "\"";
}

} // namespace

TMailRecipient MailRecipient(std::string_view typed)
{
    std::string address = TrimmedBlanks(typed);
    const std::size_t at = address.rfind('@');
    // A NUL would end the text libidn2 reads; such an address is no plain one anyway.
    if (at != std::string::npos && address.find('\0') == std::string::npos) {
        if (!IsAscii(std::string_view(address).substr(0, at)))
            return {"", Named(typed) + " has letters outside ASCII before the \"@\", which no mail system "
                                       "here can take"};
        const std::string domain = address.substr(at + 1);
        if (!IsAscii(domain)) {
            char* ascii = nullptr;
            const int status =
                idn2_to_ascii_8z(domain.c_str(), &ascii, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
            // Frees the string libidn2 allocated on both ways out; while ascii is null the deleter
            // is not called. The address below takes a copy first.
            const std::unique_ptr<char, decltype(&idn2_free)> owned(ascii, &idn2_free);
            if (status != IDN2_OK)
                return {"", Named(typed) + " has a domain that has no ASCII form (libidn2: " +
                                idn2_strerror(status) + ")"};
            address = address.substr(0, at + 1) + ascii;
        }
    }
    if (!IsPlainAddress(address))
        return {"", Named(typed) + " is not one plain address (name@example.org)"};
    return {address, ""};
}
