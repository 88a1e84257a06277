#pragma once

#include "OrderLetterFilling.h"

#include <vector>

// The letter's QR codes as the placeholders <GIROCODE> and <ORDERCODE>: the credit-transfer
// code for a wire transfer only, the order as text on every letter. A template without a
// placeholder shows no code. Raises Exception when the vendor's bank details cannot be paid to.
std::vector<TRichTextPlaceholder> LetterCodePlaceholders(const TOrderLetterValues& values);
