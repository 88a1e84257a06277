#include "SharedLibrary.h"

#include "ErrorMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing::HasSubstr;

TEST(SharedLibrary, CallsAFunctionOfTheLoadedLibrary)
{
    const TSharedLibrary library("libc.so.6");
    const auto absolute = library.Function<int (*)(int)>("abs");
    EXPECT_EQ(absolute(-42), 42);
}

// The message names what is missing, so that a customer's report says which package to install.
TEST(SharedLibrary, WhatIsMissingIsNamed)
{
    const std::string missingLibrary =
        ErrorMessageOf([] { TSharedLibrary library("libbelmoth-missing.so.9"); });
    EXPECT_THAT(missingLibrary, HasSubstr("libbelmoth-missing.so.9"));

    const TSharedLibrary library("libc.so.6");
    const std::string missingFunction =
        ErrorMessageOf([&library] { library.Function<void (*)()>("belmoth_no_such_function"); });
    EXPECT_THAT(missingFunction, HasSubstr("libc.so.6"));
    EXPECT_THAT(missingFunction, HasSubstr("belmoth_no_such_function"));
}

} // namespace
