#include "LetterCodes.h"

namespace {

// The largest version a credit-transfer code may have.
constexpr int GiroCodeLargestVersion = 13;

} // namespace

TQrSymbol GiroCodeSymbol(const TGiroCodeValues& values)
{
    return TQrSymbol(GiroCodePayload(values), TQrCharacterSet::InText, GiroCodeLargestVersion);
}

std::string GiroCodeRtf(const TGiroCodeValues& values)
{
    return GiroCodeSymbol(values).RtfPicture();
}

TQrSymbol OrderCodeSymbol(const TOrderCodeValues& values)
{
    return TQrSymbol(OrderCodePayload(values), TQrCharacterSet::Utf8Designator, OrderCodeLargestVersion);
}

std::string OrderCodeRtf(const TOrderCodeValues& values)
{
    return OrderCodeSymbol(values).RtfPicture();
}
