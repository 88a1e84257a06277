#pragma once

#include "GiroCode.h"
#include "OrderCode.h"
#include "OrderLetterFilling.h"

#include <vector>

// The letter's QR codes as the placeholders <GIROCODE> and <ORDERCODE>: the credit-transfer
// code for a wire transfer only, the order as text on every letter, both pictures of one
// height with their codes at the top, so that side by side their tops are in line. Under them
// <GIROCODECAPTION> and <ORDERCODECAPTION> say in the letter's language what each is for (the
// first empty without a credit-transfer code). A template without a placeholder shows no code.
// Raises Exception when the vendor's bank details cannot be paid to.
std::vector<TRichTextPlaceholder> LetterCodePlaceholders(const TOrderLetterValues& values);

// What the two codes say of the letter's order.
TGiroCodeValues LetterGiroCodeValues(const TOrderLetterValues& values);
TOrderCodeValues LetterOrderCodeValues(const TOrderLetterValues& values);
