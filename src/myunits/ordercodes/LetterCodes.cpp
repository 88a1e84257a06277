#include "LetterCodes.h"

#include "QrPicture.h"

namespace {

// The largest version a credit-transfer code may have.
constexpr int GiroCodeLargestVersion = 13;

} // namespace

std::string GiroCodeRtf(const TGiroCodeValues& values)
{
    return QrRtfPicture(GiroCodePayload(values), TQrCharacterSet::InText, GiroCodeLargestVersion);
}

std::string OrderCodeRtf(const TOrderCodeValues& values)
{
    return QrRtfPicture(OrderCodePayload(values), TQrCharacterSet::Utf8Designator, OrderCodeLargestVersion);
}
