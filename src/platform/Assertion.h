#pragma once

// Reports "Assertion failed: <condition>, file <file>, line <line>" and ends the program.
[[noreturn]] void ReportAssertionFailure(const char* condition, const char* file, int line);

#define BELMOTH_ASSERT(condition)                                                                            \
    ((condition) ? static_cast<void>(0) : ReportAssertionFailure(#condition, __FILE__, __LINE__))
