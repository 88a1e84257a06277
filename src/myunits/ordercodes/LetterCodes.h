#pragma once

#include "GiroCode.h"
#include "OrderCode.h"
#include "QrPicture.h"

#include <string>

// The two codes of the postal order letter as symbols, and as rich-text picture groups ready
// to stand in the letter's text. The pictures' data is hexadecimal ASCII, whatever the
// letter's code page.

// The wire transfer's credit-transfer code. Raises Exception as GiroCodePayload does, its
// message in English or German.
TQrSymbol GiroCodeSymbol(const TGiroCodeValues& values, bool english);
std::string GiroCodeRtf(const TGiroCodeValues& values, bool english);

// The order's code; what does not fit is cut (see OrderCode.h).
TQrSymbol OrderCodeSymbol(const TOrderCodeValues& values);
std::string OrderCodeRtf(const TOrderCodeValues& values);
