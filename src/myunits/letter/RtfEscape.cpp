#include "RtfEscape.h"

namespace {

const char HexDigits[] = "0123456789abcdef";

} // namespace

std::string RtfText(const std::string& text)
{
    std::string rtf;
    rtf.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += c;
        } else if (c == '\t') {
            rtf += "\\tab ";
        } else if (byte >= 0x80) {
            rtf += "\\'";
            rtf += HexDigits[byte >> 4];
            rtf += HexDigits[byte & 0x0F];
        } else if (byte >= 0x20) {
            rtf += c;
        }
    }
    return rtf;
}

std::string RtfLines(const std::vector<std::string>& lines)
{
    std::string rtf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            rtf += "\\line ";
        rtf += RtfText(lines[i]);
    }
    return rtf;
}
