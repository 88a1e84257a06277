/*
 * Tests the maps and the child list inside TPersistentObject through TTestObject, which makes them
 * accessible. Declared keys point at variables of the derived object, while stored or loaded keys
 * without a declaration get values that the object itself owns. The tests follow who owns a value
 * and where a key points after each change.
 */
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace {

TEST(PersistentObjectTest, DeclaredKeysAreLowered)
{
    TTestObject object;
    ASSERT_EQ(object.Strings.count("title"), 1u);
    EXPECT_EQ(object.Strings.at("title"), &object.Title);
}

TEST(PersistentObjectDeathTest, DeclaringAKeyTwiceEndsTheProgram)
{
    TTestObject object;
    std::string other;
    // The constructor has already declared "Title", which is kept as "title", so the upper-case
    // spelling hits the same key and the assertion ends the process.
    EXPECT_DEATH(object.DeclarePersistentString("TITLE", &other),
                 "Assertion failed: StringMapIter==Strings\\.end\\(\\) && \"Key already declared in "
                 "TPersistentObject::DeclarePersistentString\", file .*, line [0-9]+");
}

TEST(PersistentObjectTest, StoringAgainFreesTheEarlierAutomaticValue)
{
    TTestObject object;
    object.StorePersistentString("note", "first");
    object.StorePersistentString("note", "second");
    EXPECT_EQ(object.OwnedStrings.size(), 1u);
    EXPECT_EQ(*object.Strings.at("note"), "second");
}

TEST(PersistentObjectTest, StoringOverADeclaredKeyRepointsItAndLeavesTheVariable)
{
    TTestObject object;
    object.Title = "declared";
    object.StorePersistentString("title", "automatic");
    EXPECT_EQ(object.Title, "declared");
    // The key now leads to an owned string, so later changes to Title no longer show under it.
    EXPECT_EQ(*object.Strings.at("title"), "automatic");
    EXPECT_EQ(object.OwnedStrings.size(), 1u);
}

TEST(PersistentObjectTest, TheKindsAreIndependentMaps)
{
    TTestObject object;
    object.Title = "a";
    object.StorePersistentInt("title", 5);
    object.StorePersistentFloat("title", 1.5f);
    EXPECT_EQ(object.SaveToString(""), "<Outer s_title=\"a\" f_title=\"1.5\" i_title=\"5\" />");
}

TEST(PersistentObjectTest, ChildrenAreListedOnceAndLeaveTheListWhenDestroyed)
{
    TTestObject parent;
    auto first = std::make_unique<TTestObject>("Inner");
    auto second = std::make_unique<TTestObject>("Inner");
    auto third = std::make_unique<TTestObject>("Inner");
    parent.AddPersistentChild(first.get());
    parent.AddPersistentChild(second.get());
    parent.AddPersistentChild(third.get());
    // Adding a listed child again neither duplicates it nor moves it to the end.
    parent.AddPersistentChild(second.get());
    EXPECT_EQ(parent.Children, (std::vector<TPersistentObject*>{first.get(), second.get(), third.get()}));
    EXPECT_EQ(second->Parent, &parent);

    // A child takes itself out of its parent's list when destroyed, so the parent keeps no
    // dangling pointer.
    second.reset();
    EXPECT_EQ(parent.Children, (std::vector<TPersistentObject*>{first.get(), third.get()}));
    EXPECT_FALSE(parent.PersistentChildExists(nullptr));
}

TEST(PersistentObjectTest, AutomaticValuesOfALoadAreFreedWithTheObjectAndDeclaredOnesKept)
{
    std::string survivor;
    {
        auto object = std::make_unique<TTestObject>();
        ASSERT_TRUE(
            object->LoadFromString("<Outer s_title='t' s_a='1' i_b='2' f_c='3' s_a='4' />", "", false));
        // The second s_a replaces the first value, and the title is written to the declared
        // variable, so one owned string remains.
        EXPECT_EQ(object->OwnedStrings.size(), 1u);
        EXPECT_EQ(object->OwnedIntegers.size(), 1u);
        survivor = object->Title;
    }
    EXPECT_EQ(survivor, "t");
}

} // namespace
