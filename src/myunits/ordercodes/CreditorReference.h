#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The payment reference of an order: a structured creditor reference of ISO 11649, "RF", two
// check digits and up to 21 digits or capital letters, in its compact form (no blanks). A
// transfer that carries it is matched to its letter without guessing by name.

// The reference whose body is the number in decimal, without leading zeros.
std::string CreditorReference(std::uint64_t number);

// A reference no earlier order had and no one can foresee: its number comes from the
// operating system's random source. Raises Exception when that source cannot be read.
std::string NewCreditorReference();

// True when the compact text has the shape of a creditor reference and its check digits hold.
bool IsValidCreditorReference(std::string_view reference);

// The reference in its canonical form, in which references are compared and written: "rf40 1001"
// gives "RF401001".
std::string CanonicalReference(std::string_view reference);
