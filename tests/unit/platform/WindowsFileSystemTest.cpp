// The Windows platform layer's file system: UTF-8 paths inside, UTF-16 at the calls, long forms.
#include "CheckedDirectory.h"
#include "FileSystemPath.h"
#include "LineFile.h"
#include "ReplaceFile.h"
#include "UserFolders.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <windows.h>

// windows.h names a function of its own so; the test calls ours.
#undef ReplaceFile

namespace {

// A letter of code page 1252 and letters outside it: none may be lost on the way to the file.
const std::string NonAsciiFolder = "Bestellung f\u00fcr Kunden \u0141\u00f3d\u017a";

TEST(WindowsFileSystem, NonAsciiPathsReachTheFileAndComeBackWhole)
{
    const TTemporaryDirectory temporary;
    const std::string folder = temporary.Path + NonAsciiFolder;
    // The standard library reads a narrow string on Windows in the system's code page, not as
    // UTF-8, so paths go through NativePath before they reach std::filesystem.
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    const std::string file = folder + "/Brief.rtf";
    SaveFileBytes(file, "{\\rtf1 x}");
    EXPECT_EQ(LoadFileBytes(file), "{\\rtf1 x}");
    EXPECT_EQ(LoadRegularFileBytes(file, 100), "{\\rtf1 x}");
    EXPECT_EQ(CanonicalPath(file), PathBytes(std::filesystem::path(NativePath(file))));
    EXPECT_NE(CanonicalPath(file).find(NonAsciiFolder), std::string::npos);
    // Paths inside the program have forward slashes, also after Windows has resolved them.
    EXPECT_EQ(CanonicalPath(file).find('\\'), std::string::npos);
}

// A short "BESTEL~1" level reads as the folder's own name again.
TEST(WindowsFileSystem, TheCanonicalPathIsTheLongForm)
{
    const TTemporaryDirectory temporary;
    const std::string folder = temporary.Path + "Bestellungen des Jahres";
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    // The file must exist before its short name is asked for, since Windows looks the name up on
    // the disk.
    SaveFileBytes(folder + "/prog.exe", "");
    wchar_t shortName[MAX_PATH];
    const DWORD length = ::GetShortPathNameW(NativePath(folder + "/prog.exe").c_str(), shortName, MAX_PATH);
    ASSERT_GT(length, 0u);
    // On success the length leaves out the closing null, so it is exactly the part of the buffer
    // to take.
    const std::string shortPath = PathBytes(std::filesystem::path(std::wstring(shortName, length)));
    EXPECT_EQ(CanonicalPath(shortPath), CanonicalPath(folder + "/prog.exe"));
    EXPECT_NE(CanonicalPath(shortPath).find("Bestellungen des Jahres"), std::string::npos);
    // A file that does not exist gives an empty string, not the path as it was passed.
    EXPECT_EQ(CanonicalPath(folder + "/missing.exe"), "");
}

// The failures come back as errno values here too, so that callers can compare them in the same
// way on each platform.
TEST(WindowsFileSystem, ReplaceFileWritesAndReplacesAndNamesTheFailure)
{
    const TTemporaryDirectory temporary;
    const std::string folder = temporary.Path + NonAsciiFolder;
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    const std::string target = folder + "/Bestellung.pdf";
    EXPECT_EQ(ReplaceFile(target, "first"), 0);
    EXPECT_EQ(ReplaceFile(target, "second"), 0);
    EXPECT_EQ(LoadFileBytes(target), "second");
    // The target is the existing folder itself; it must neither be replaced nor get a file of its
    // own.
    EXPECT_EQ(ReplaceFile(folder, "x"), EISDIR);
    EXPECT_EQ(ReplaceFile(folder + "/missing/Bestellung.pdf", "x"), ENOENT);
    // Nothing but the file itself is left beside it.
    int entries = 0;
    // Runs after the two failed calls, so it would also count a "missing" folder that one of them
    // had made.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(NativePath(folder)))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(IsDiskFullError(ENOSPC));
    EXPECT_FALSE(IsDiskFullError(EACCES));
}

// Goes through the life of a checked directory: refused, made, written to and cleared of a file.
TEST(WindowsFileSystem, TheCheckedDirectoryMakesItsLevelsAndRefusesRelativePaths)
{
    const TTemporaryDirectory temporary;
    const std::string path = temporary.Path + NonAsciiFolder + "/Quorvane/Belmoth";
    // This must come before the call with Create, which makes the three levels below the temporary
    // folder; afterwards they would exist and Fail would find nothing missing.
    EXPECT_FALSE(TCheckedDirectory::Open(path, TCheckedDirectory::TMissingLevels::Fail));
    // Create does not help a relative path: it is refused whatever the second argument allows.
    EXPECT_FALSE(TCheckedDirectory::Open("relative/folder", TCheckedDirectory::TMissingLevels::Create));
    const auto directory = TCheckedDirectory::Open(path, TCheckedDirectory::TMissingLevels::Create);
    ASSERT_TRUE(directory);
    // The result is the bare file name, so it is joined to Path() for reading and passed alone to
    // RemoveFile.
    const std::string name = directory->WriteUniqueFile("ofde.", ".tmp", "letter");
    EXPECT_EQ(LoadFileBytes(directory->Path() + "/" + name), "letter");
    // The first file is still there at this point, so the same prefix and suffix must lead to
    // another name.
    EXPECT_NE(directory->WriteUniqueFile("ofde.", ".tmp", "other"), name);
    directory->RemoveFile(name);
    EXPECT_FALSE(std::filesystem::exists(NativePath(directory->Path() + "/" + name)));
}

// The letter's folder lies in the local application data, never in the roaming profile.
TEST(WindowsFileSystem, TheCacheIsTheLocalApplicationData)
{
    const std::string cache = UserCacheBase();
    ASSERT_FALSE(cache.empty());
    EXPECT_TRUE(IsAbsolutePath(cache));
    EXPECT_NE(cache.find("/AppData/Local"), std::string::npos) << cache;
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(TemporaryBase())));
    const std::string made = MakePrivateTemporaryDirectory("belmoth-test-");
    // An empty string means that no folder was made; the test stops here rather than pass it on to
    // the removal.
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(made)));
    RemoveEmptyDirectory(made);
    EXPECT_FALSE(std::filesystem::exists(NativePath(made)));
}

} // namespace
