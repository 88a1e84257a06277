#pragma once

#include "Conversions.h"

// Sets the process's decimal separator for the lifetime of the object, so a failing test
// cannot leave it changed for the tests after it.
class TDecimalSeparatorScope {
public:
    explicit TDecimalSeparatorScope(char separator) : Saved(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~TDecimalSeparatorScope() { SetDecimalSeparator(Saved); }
    TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
    TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

private:
    char Saved;
};
