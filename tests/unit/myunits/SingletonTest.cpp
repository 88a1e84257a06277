/*
 * Checks a base class that registers the one live object of a derived type. Construction registers
 * the object, destruction frees the place for a next one, and GetSingleton hands out the
 * registered object. A second object, or a fetch without one, ends the process, so a test must
 * leave no object alive behind it.
 */
#include "Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TWidgetRegistry : public Singleton<TWidgetRegistry> {};

class TOtherRegistry : public Singleton<TOtherRegistry> {};

class TFailingRegistry : public Singleton<TFailingRegistry> {
public:
    explicit TFailingRegistry(bool fail)
    {
        // By the time this throws, the singleton base is already built; C++ then runs the base's
        // destructor though not this class's, and that must undo the registration.
        if (fail)
            throw std::runtime_error("construction failed");
    }
};

// A base before the singleton shifts its sub-object; the registered pointer is the whole object.
struct Padding {
    virtual ~Padding() = default;
    int value = 0;
};
class TShiftedRegistry : public Padding, public Singleton<TShiftedRegistry> {};

TEST(Singleton, RegistersTheInstanceForItsLifetime)
{
    auto* first = new TWidgetRegistry;
    EXPECT_EQ(&TWidgetRegistry::GetSingleton(), first);
    // Without this the next construction would be fatal.
    delete first;
    auto* second = new TWidgetRegistry;
    EXPECT_EQ(&TWidgetRegistry::GetSingleton(), second);
    delete second;
}

TEST(Singleton, InstantiationsAreIndependent)
{
    TWidgetRegistry widgets;
    TOtherRegistry others;
    EXPECT_EQ(&TWidgetRegistry::GetSingleton(), &widgets);
    EXPECT_EQ(&TOtherRegistry::GetSingleton(), &others);
}

TEST(Singleton, RegistersTheAddressOfTheWholeObject)
{
    TShiftedRegistry shifted;
    EXPECT_EQ(&TShiftedRegistry::GetSingleton(), &shifted);
}

TEST(Singleton, AFailedConstructionLeavesNothingRegistered)
{
    EXPECT_THROW(TFailingRegistry(true), std::runtime_error);
    TFailingRegistry later(false);
    EXPECT_EQ(&TFailingRegistry::GetSingleton(), &later);
}

using SingletonDeathTest = ::testing::Test;

TEST_F(SingletonDeathTest, ASecondInstanceIsFatal)
{
    // Runs the death statement in a freshly started copy of the test program, which repeats this
    // test up to that point, first object included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TWidgetRegistry first;
    EXPECT_DEATH(TWidgetRegistry second,
                 "Fatal Error: Singleton already created in Singleton::GetSingleton\n"
                 "Assertion failed: !ms_Singleton, file .*Singleton\\.h, line [0-9]+");
}

TEST_F(SingletonDeathTest, FetchingBeforeCreationIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(TOtherRegistry::GetSingleton(),
                 "Fatal Error: No Singleton created in Singleton::GetSingleton\n"
                 "Assertion failed: 0, file .*Singleton\\.h, line [0-9]+");
}

} // namespace
