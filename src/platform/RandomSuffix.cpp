#include "RandomSuffix.h"

#include <cstdio>
#include <random>

std::string RandomSuffix()
{
    std::random_device random;
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    return suffix;
}
