/*
 * Checks where a filled order letter lands on disk and when it goes: the user's private cache
 * directory first, a private temporary directory when a cache level is open to others or swapped
 * for a link, and an error when neither can be used. The fixture points XDG_CACHE_HOME and TMPDIR
 * below one fresh root. Its Write returns an object that takes the file with it when it is
 * destroyed, so a test holds that object for as long as it reads the letter. Steps that need a
 * process to end or to change its user run in a forked child.
 */
#include "FilledLetterFile.h"

#include "EnvironmentOverride.h"
#include "ErrorMessage.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "ProductSettings.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string GermanTemplate = std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf";
// The product's folder below a cache directory, as the vendor file names it.
const std::string ProductFolder =
    "/" + std::string(ProductSettings::VendorName) + "/" + std::string(ProductSettings::AppFolderName);

// Uses lstat, so a link would report its own mode and not its target's. If the call fails, the
// zeroed struct yields 0, which matches neither 0700 nor 0600.
mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A letter's own name: the template's name before "rtf", sixteen hexadecimal digits, ".tmp".
bool IsLetterName(const std::string& name, const std::string& templateStem)
{
    // The stem goes into the pattern unescaped, so it must hold no regex characters.
    // "ofde.0123456789abcdef.tmp" matches, while a plain "ofde.tmp" does not and is never counted
    // as a letter.
    return std::regex_match(name, std::regex(templateStem + "\\.[0-9a-f]{16}\\.tmp"));
}

// Runs the action in a child process that then ends as a program ends, and returns what the
// child wrote to the pipe.
std::string InChildProcess(const std::function<std::string()>& action)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string result = action();
        const bool written =
            ::write(pipe[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        // std::exit runs the static destructors and exit handlers, as a normal program end does,
        // and keeps the child from returning into the test runner. The fixture is not destroyed
        // here, so its destructor runs in the parent only.
        std::exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    // The loop ends when read returns 0, which takes every write end to be closed, so the parent
    // gave up its own copy first. Reading before waitpid also keeps a child with a long result
    // from blocking on a full pipe.
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return result;
}

// The user's cache and temporary directories of one test, each under a fresh directory that
// only the test's user can write.
class FilledLetterFileTest : public ::testing::Test {
protected:
    FilledLetterFileTest()
    {
        Environment.Set("XDG_CACHE_HOME", Cache());
        Environment.Set("TMPDIR", Temporary());
    }

    // The names are appended without a slash, so Root.Path has to end in one.
    std::string Cache() const { return Root.Path + "cache"; }
    std::string Product() const { return Cache() + ProductFolder; }
    std::string Temporary() const { return Root.Path + "tmp"; }
    // Only the start of the directory's name is compared, as the rest of it is not fixed.
    bool InTemporary(const std::string& path) const
    {
        return StartsWith(path, Temporary() + "/" + std::string(ProductSettings::ShortName) + "-letter-");
    }

    // Fills in nothing but the first name, by which the tests tell one letter from another.
    static TFilledLetter Write(const std::string& firstName, const std::string& templatePath = GermanTemplate)
    {
        TOrderLetterValues values;
        values.FirstName = QString::fromStdString(firstName);
        return WriteOrderLetter(templatePath, values);
    }

    // The letters of the German template in a directory.
    static std::vector<std::string> GermanLettersIn(const std::string& directory)
    {
        std::vector<std::string> letters;
        // With the error code a missing directory gives an empty list instead of an exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(directory, error))
            if (IsLetterName(entry.path().filename().string(), "ofde"))
                letters.push_back(entry.path().string());
        return letters;
    }

    static bool Contains(const std::string& path, const std::string& text)
    {
        return LoadFileBytes(path).find(text) != std::string::npos;
    }

    // Root comes before Environment, so its path exists when the constructor sets the variables,
    // and it is destroyed after Environment.
    TTemporaryDirectory Root;
    TEnvironmentOverride Environment;

    // Only the temporary directory is made here. The cache directory is left out, so that writing
    // a letter has to create it.
    void SetUp() override { fs::create_directory(Temporary()); }
};

TEST_F(FilledLetterFileTest, GoesToThePrivateCacheDirectoryOfTheUser)
{
    // Declared outside the block, because the path is checked again after both letter objects are
    // gone.
    std::string path;
    {
        const TFilledLetter anna = Write("Anna");
        path = anna.Path();

        EXPECT_EQ(fs::path(path).parent_path().string(), Product());
        EXPECT_TRUE(IsLetterName(fs::path(path).filename().string(), "ofde")) << path;
        EXPECT_EQ(ModeOf(Product()), 0700u);
        EXPECT_EQ(ModeOf(path), 0600u);
        const std::string letter = LoadFileBytes(path);
        EXPECT_NE(letter.find("Anna"), std::string::npos);
        EXPECT_EQ(letter.find("<FNAME>"), std::string::npos);
        EXPECT_NE(letter.find("}\r\n"), std::string::npos);
        // Every Finish writes a letter of its own and leaves the others as they are.
        const TFilledLetter berta = Write("Berta");
        EXPECT_NE(berta.Path(), path);
        EXPECT_TRUE(Contains(path, "Anna"));
        EXPECT_TRUE(Contains(berta.Path(), "Berta"));
        EXPECT_EQ(GermanLettersIn(Product()).size(), 2u);
    }
    // A letter goes when it is no longer needed.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(Product()));
}

TEST_F(FilledLetterFileTest, ADirectoryRemovedMeanwhileIsMadeAgain)
{
    const TFilledLetter anna = Write("Anna");
    // Removes the vendor's folder with the product's folder in it, so the next letter has to
    // create both levels again while the first object is still alive.
    fs::remove_all(Cache() + "/" + std::string(ProductSettings::VendorName));
    const TFilledLetter berta = Write("Berta");
    EXPECT_EQ(fs::path(berta.Path()).parent_path().string(), Product());
    EXPECT_TRUE(Contains(berta.Path(), "Berta"));
}

// Any level that someone else could change, and not only the last one, keeps the letter out
// of the cache; the run then keeps one private temporary directory.
TEST_F(FilledLetterFileTest, ADirectoryOthersCouldChangeIsNotUsed)
{
    // Each round opens one level and sets it back to 0700 at the end, so the second round tests
    // the product folder alone, below a cache directory that is private again.
    for (const std::string& level : {Cache(), Product()}) {
        SCOPED_TRACE(level);
        fs::create_directories(Product());
        ::chmod(level.c_str(), 0777);
        const TFilledLetter first = Write("Anna");
        EXPECT_TRUE(InTemporary(first.Path())) << first.Path();
        const fs::path directory = fs::path(first.Path()).parent_path();
        EXPECT_EQ(ModeOf(directory), 0700u);
        const TFilledLetter second = Write("Berta");
        EXPECT_EQ(fs::path(second.Path()).parent_path(), directory);
        const TFilledLetter english = Write("Clara", std::string(BELMOTH_TEMPLATE_DIR) + "/ofeng.rtf");
        EXPECT_EQ(fs::path(english.Path()).parent_path(), directory);
        EXPECT_TRUE(IsLetterName(fs::path(english.Path()).filename().string(), "ofeng")) << english.Path();
        EXPECT_TRUE(GermanLettersIn(Product()).empty());
        ::chmod(level.c_str(), 0700);
    }
}

TEST_F(FilledLetterFileTest, ALevelSwappedForALinkIsNotFollowed)
{
    const std::string elsewhere = Root.Path + "elsewhere";
    fs::create_directory(elsewhere);
    const std::string kept = Root.Write("elsewhere/ofde.tmp", "kept");
    const TFilledLetter anna = Write("Anna");

    // The real folder is moved aside, not deleted, because the second half of the test puts it
    // back.
    fs::rename(Product(), Product() + ".old");
    fs::create_directory_symlink(elsewhere, Product());
    EXPECT_TRUE(InTemporary(Write("Berta").Path()));
    EXPECT_EQ(LoadFileBytes(kept), "kept");
    EXPECT_TRUE(GermanLettersIn(elsewhere).empty());

    // A link where the letter's name used to be fixed is left alone.
    fs::remove(Product());
    // The remove before this deletes the link and not the directory it points to, which frees the
    // name for the real folder.
    fs::rename(Product() + ".old", Product());
    fs::create_symlink(kept, Product() + "/ofde.tmp");
    const TFilledLetter clara = Write("Clara");
    EXPECT_EQ(fs::path(clara.Path()).parent_path().string(), Product());
    EXPECT_EQ(LoadFileBytes(kept), "kept");
    EXPECT_TRUE(fs::is_symlink(Product() + "/ofde.tmp"));
    EXPECT_TRUE(Contains(clara.Path(), "Clara"));
}

TEST_F(FilledLetterFileTest, WithoutAnyUsableDirectoryTheLetterCannotBeCreated)
{
    fs::create_directories(Product());
    ::chmod(Product().c_str(), 0777);
    // The cache is already ruled out by its mode, and a TMPDIR that does not exist rules out the
    // second choice.
    Environment.Set("TMPDIR", Root.Path + "missing");
    const fs::path before = fs::current_path();
    // A letter written under a relative name would end up in the working directory. Moving that to
    // an empty directory lets the test see such a file.
    fs::current_path(Temporary());

    const std::string message = ErrorMessageOf([&] { Write("Anna"); });

    fs::current_path(before);
    EXPECT_EQ(message, "Cannot create file " + Product() + "/ofde.tmp");
    EXPECT_FALSE(fs::exists(Temporary() + "/ofde.tmp"));
    ::chmod(Product().c_str(), 0700);
}

TEST_F(FilledLetterFileTest, TheTemporaryDirectoryGoesWhenTheProgramEnds)
{
    fs::create_directories(Product());
    ::chmod(Product().c_str(), 0777);
    // The child sends back only the path, since its letter object is destroyed before the action
    // returns. The directory has to outlive that letter and go when the child exits.
    const std::string letter = InChildProcess([&] { return Write("Anna").Path(); });
    ASSERT_TRUE(InTemporary(letter)) << letter;
    EXPECT_FALSE(fs::exists(fs::path(letter).parent_path()));
    EXPECT_TRUE(fs::is_empty(Temporary()));
}

TEST_F(FilledLetterFileTest, WithoutHomeTheAccountsHomeIsUsed)
{
    // Both variables must be unset, since each comes before the account's entry. Setting HOME
    // again shows that it wins over the entry. No letter is written, so the account's real home is
    // not filled.
    Environment.Unset("XDG_CACHE_HOME");
    Environment.Unset("HOME");
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(UserCacheDirectory(), std::string(account->pw_dir) + "/.cache" + ProductFolder);
    Environment.Set("HOME", Root.Path + "home");
    EXPECT_EQ(UserCacheDirectory(), Root.Path + "home/.cache" + ProductFolder);
}

// Another account that can write one level of the cache path (a shared XDG_CACHE_HOME) swaps
// that level for a link between two Finishes, aiming the letter at a file of the victim's.
TEST_F(FilledLetterFileTest, AnotherUserCannotRedirectTheLetter)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    constexpr uid_t Other = 4242;
    ::chmod(Root.Path.c_str(), 0755);
    const std::string shared = Root.Path + "shared";
    fs::create_directory(shared);
    // Owning the shared directory lets the second user rename and replace entries in it, and the
    // 0755 on the root lets that user reach it.
    ASSERT_EQ(::chown(shared.c_str(), Other, Other), 0);
    const std::string precious = Root.Write("precious", "precious");
    ::chmod(precious.c_str(), 0600);
    Environment.Set("XDG_CACHE_HOME", shared + "/cache");

    const TFilledLetter first = Write("Anna");
    InChildProcess([&] {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Setting the real, effective and saved IDs leaves no way back.
        if (::setresgid(Other, Other, Other) != 0 || ::setresuid(Other, Other, Other) != 0)
            return std::string();
        // The rename may find no cache directory to move, as the first letter must not have gone
        // there. The error code keeps that from throwing.
        std::error_code error;
        fs::rename(shared + "/cache", shared + "/old", error);
        // The replacement tree has the same folders below it, so a path through the linked "cache"
        // would resolve down to the link to the precious file.
        fs::create_directories(shared + "/evil" + ProductFolder);
        fs::create_symlink(precious, shared + "/evil" + ProductFolder + "/ofde.tmp");
        fs::create_directory_symlink(shared + "/evil", shared + "/cache");
        return std::string("swapped");
    });
    const TFilledLetter second = Write("Berta");

    EXPECT_EQ(LoadFileBytes(precious), "precious");
    EXPECT_FALSE(StartsWith(first.Path(), shared)) << first.Path();
    EXPECT_FALSE(StartsWith(second.Path(), shared)) << second.Path();
    EXPECT_TRUE(Contains(second.Path(), "Berta"));
}

TEST(FilledLetterFile, MissingTemplateRaisesTheFileError)
{
    // The values stay at their defaults, since the missing template alone must raise the error.
    TOrderLetterValues values;
    const std::string missing = std::string(BELMOTH_TEMPLATE_DIR) + "/missing.rtf";
    EXPECT_EQ(ErrorMessageOf([&] { WriteOrderLetter(missing, values); }), "Cannot open file " + missing);
}

} // namespace
