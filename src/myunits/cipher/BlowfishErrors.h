#pragma once

#include "Exceptions.h"

// Raised for a missing or unusable key or IV.
class EKeyError : public Exception {
public:
    using Exception::Exception;
};

// Raised for ciphertext that cannot be a whole number of blocks.
class EInputError : public Exception {
public:
    using Exception::Exception;
};
