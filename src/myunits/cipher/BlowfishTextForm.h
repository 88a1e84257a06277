#pragma once

#include <string>

// Ciphertext as printable text: RFC 4648's bit layout with the alphabet "+", "-", 0-9, A-Z,
// a-z and no padding characters. A last group of one byte gives two characters, of two
// bytes three.
std::string EncodeString(const std::string& bytes);

// Raises EConvertError for any character outside the alphabet. A single trailing character
// completes no byte and adds nothing.
std::string DecodeString(const std::string& text);
