#pragma once

#include <string>
#include <string_view>

// An account number as written by hand ("DE89 3704 0044 ...", any case) in its electronic
// form: blanks removed, letters upper case.
std::string CompactIban(std::string_view iban);

// True when the electronic form has the shape of an IBAN (country letters, two check digits,
// 11 to 30 letters and digits) and its check digits are right (ISO 7064 mod 97-10).
// The build applies the same rule to the vendor file's IBAN (cmake/VendorFile.cmake).
bool IsValidIban(std::string_view iban);

// An IBAN or a creditor reference as it is printed for people: in groups of four characters.
std::string InGroupsOfFour(std::string_view compact);
