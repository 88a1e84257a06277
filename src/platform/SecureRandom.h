#pragma once

#include <cstdint>

// A number from the operating system's cryptographic random source. Raises Exception when the
// source gives none.
std::uint64_t SecureRandomNumber();
