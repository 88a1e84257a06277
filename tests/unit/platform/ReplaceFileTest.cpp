/*
 * Saves files with ReplaceFile in a temporary folder and then examines the folder itself. The
 * result is 0 or an errno value, and counting the entries shows whether a file written on the way
 * was left there.
 */
#include "ReplaceFile.h"

#include "LineFile.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Counts the direct entries, files and folders alike, without going into the folders.
std::size_t EntriesIn(const std::string& directory)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole)
{
    TTemporaryDirectory folder;
    const std::string path = folder.Path + "letter.pdf";
    // The umask belongs to the whole process, so it is set for the one call and then put back.
    // With 022 the usual 0666 of a new file becomes the 0644 expected below.
    const mode_t umask = ::umask(022);
    EXPECT_EQ(ReplaceFile(path, "first"), 0);
    ::umask(umask);
    EXPECT_EQ(LoadFileBytes(path), "first");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
    EXPECT_EQ(ReplaceFile(path, "second"), 0);
    EXPECT_EQ(LoadFileBytes(path), "second");
    EXPECT_EQ(EntriesIn(folder.Path), 1u) << "nothing written aside stays";
}

// A failed save names its cause and leaves the folder as it was.
TEST(ReplaceFile, AFailureGivesItsCauseAndLeavesNothingBehind)
{
    TTemporaryDirectory folder;
    fs::create_directory(folder.Path + "folder");
    folder.Write("file", "kept");
    // The second path uses a file as if it were a folder, the third names a folder as the file to
    // replace.
    const struct {
        const char* Name;
        std::string Path;
        int Error;
    } cases[] = {
        {"MissingFolder", folder.Path + "missing/letter.pdf", ENOENT},
        {"FolderIsAFile", folder.Path + "file/letter.pdf", ENOTDIR},
        {"NameOfAFolder", folder.Path + "folder", EISDIR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceFile(c.Path, "letter"), c.Error) << c.Name;
    // Two entries were made above, "folder" and "file"; a third would be a leftover of a failed
    // save.
    EXPECT_EQ(EntriesIn(folder.Path), 2u);
    EXPECT_EQ(LoadFileBytes(folder.Path + "file"), "kept");
    EXPECT_TRUE(fs::is_empty(folder.Path + "folder"));
}

} // namespace
