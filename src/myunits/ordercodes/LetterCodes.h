#pragma once

#include "GiroCode.h"
#include "OrderCode.h"

#include <string>

// The two codes of the postal order letter as rich-text picture groups, ready to stand in
// the letter's text. The pictures' data is hexadecimal ASCII, whatever the letter's code page.

// The wire transfer's credit-transfer code. Raises Exception as GiroCodePayload does.
std::string GiroCodeRtf(const TGiroCodeValues& values);

// The order's code; comments and info that do not fit are cut (see OrderCode.h).
std::string OrderCodeRtf(const TOrderCodeValues& values);
