/*
 * Turns the payloads of the two letter codes into QR symbols, each with its own character set and
 * largest version; the Rtf functions render the very symbol that the matching Symbol function
 * returns.
 */
#include "LetterCodes.h"

namespace {

// The largest version a credit-transfer code may have.
constexpr int GiroCodeLargestVersion = 13;

} // namespace

TQrSymbol GiroCodeSymbol(const TGiroCodeValues& values, bool english)
{
    return TQrSymbol(GiroCodePayload(values, english), TQrCharacterSet::InText, GiroCodeLargestVersion);
}

std::string GiroCodeRtf(const TGiroCodeValues& values, bool english)
{
    return GiroCodeSymbol(values, english).RtfPicture();
}

TQrSymbol OrderCodeSymbol(const TOrderCodeValues& values)
{
    return TQrSymbol(OrderCodePayload(values), TQrCharacterSet::Utf8Designator, OrderCodeLargestVersion);
}

std::string OrderCodeRtf(const TOrderCodeValues& values)
{
    return OrderCodeSymbol(values).RtfPicture();
}
