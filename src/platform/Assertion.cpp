/*
 * Reports a failed check, then aborts without running destructors.
 */
#include "Assertion.h"

#include <cstdio>
#include <cstdlib>

void ReportAssertionFailure(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", condition, file, line);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}
