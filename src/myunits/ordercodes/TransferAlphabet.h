#pragma once

#include <string>
#include <string_view>

// A SEPA credit transfer carries the Latin characters a-z, A-Z, 0-9, / - ? : ( ) . , ' + and
// the blank; German banks also take Ä Ö Ü ä ö ü ß & * $ %. A banking app may refuse or mangle
// a transfer with any other character, so the credit-transfer code holds only these.

// The UTF-8 text in those characters: every other Latin letter as its base letters ("Ş" "S",
// "ø" "o", "æ" "ae", "Þ" "Th"), accents and other combining marks dropped, and what has no
// Latin form (Greek, Cyrillic, CJK, emoji, symbols) left out, with no blank left doubled,
// leading or trailing. A letter typed with combining marks reads as the one typed whole.
std::string TransferAlphabetText(std::string_view utf8);
