/*
 * Writes files into a folder made for each test and reads them back, as lines or as plain bytes.
 * Going through bytes on one side keeps the line ends that SaveLines writes apart from those that
 * LoadLines understands.
 */
#include "ErrorMessage.h"
#include "LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LineFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests of this fixture out of each other's folder when
        // they run at once.
        m_dir = std::filesystem::temp_directory_path() /
                ("belmoth-linefile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
};

TEST_F(LineFileTest, SplitsAtEveryKindOfLineEnd)
{
    SaveFileBytes(PathOf("mixed"), "one\r\ntwo\nthree\rfour");
    EXPECT_EQ(LoadLines(PathOf("mixed")), (std::vector<std::string>{"one", "two", "three", "four"}));
    // The line end after "b" closes that line and adds no empty one, while the empty line in the
    // middle stays.
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(LineFileTest, SavesLinesWithCrLfAndKeepsBytes)
{
    // The literal is broken before the "e" because a hex escape takes in all hex digits that
    // follow, and "\xdfe" would be one escape.
    SaveLines(PathOf("saved"), {"Gr\xfc\xdf"
                                "e",
                                "", "{\\rtf1}"});
    EXPECT_EQ(LoadFileBytes(PathOf("saved")), "Gr\xfc\xdf"
                                              "e\r\n\r\n{\\rtf1}\r\n");
}

TEST_F(LineFileTest, ReportsFilesThatCannotBeOpenedOrCreated)
{
    const std::string missing = PathOf("missing");
    EXPECT_EQ(ErrorMessageOf([&] { LoadLines(missing); }), "Cannot open file " + missing);
    // Saving does not make the missing folder on the way.
    const std::string unwritable = PathOf("no-such-dir/file");
    EXPECT_EQ(ErrorMessageOf([&] { SaveLines(unwritable, {"x"}); }), "Cannot create file " + unwritable);
}

} // namespace
