#pragma once

#include <optional>
#include <string_view>

// The check of ISO 7064 mod 97-10 that IBANs and creditor references share: the text's first
// four characters (letters and check digits) move behind the rest, each letter counts as two
// digits (A = 10 ... Z = 35), and the whole number is divided by 97.

// The remainder of the text read so, without moving anything; nothing when the text holds a
// character other than a digit or a capital letter.
std::optional<int> Mod97Remainder(std::string_view text);

// True when the text, its first four characters moved to its end, leaves 1.
bool HoldsMod97CheckDigits(std::string_view text);
