#include "SharedLibrary.h"

#include "ErrorMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// The QR library under the name this platform loads it by, as Finish does.
TEST(SharedLibrary, CallsAFunctionOfTheLoadedLibrary)
{
    const TSharedLibrary library(QrEncodeLibraryName);
    const auto version = library.Function<char* (*)()>("QRcode_APIVersionString");
    EXPECT_STREQ(version(), "4.1.1");
}

// The message names what is missing, so that a customer's report says which package to install.
TEST(SharedLibrary, WhatIsMissingIsNamed)
{
    const std::string missingLibrary =
        ErrorMessageOf([] { TSharedLibrary library("libbelmoth-missing.so.9"); });
    EXPECT_THAT(missingLibrary, HasSubstr("libbelmoth-missing.so.9"));

    const TSharedLibrary library(QrEncodeLibraryName);
    const std::string missingFunction =
        ErrorMessageOf([&library] { library.Function<void (*)()>("belmoth_no_such_function"); });
    EXPECT_THAT(missingFunction, HasSubstr(QrEncodeLibraryName));
    EXPECT_THAT(missingFunction, HasSubstr("belmoth_no_such_function"));
}

} // namespace
