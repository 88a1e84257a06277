#include "FilledLetterFile.h"

#include "ErrorMessage.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string GermanTemplate = std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf";

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Each test runs in a process of its own, so each finds the directory anew.
TEST(FilledLetterFile, GoesToThePrivateCacheDirectoryOfTheUser)
{
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    TOrderLetterValues values;
    values.FirstName = "Anna";

    const std::string path = WriteOrderLetter(GermanTemplate, values);

    EXPECT_EQ(path, cache.path().toStdString() + "/Quorvane/Belmoth/ofde.tmp");
    EXPECT_EQ(ModeOf(FilledLetterDirectory()), 0700u);
    const std::string letter = LoadFileBytes(path);
    EXPECT_NE(letter.find("Anna"), std::string::npos);
    EXPECT_EQ(letter.find("<FNAME>"), std::string::npos);
    EXPECT_NE(letter.find("}\r\n"), std::string::npos);
    // Every Finish overwrites the same letter.
    values.FirstName = "Berta";
    EXPECT_EQ(WriteOrderLetter(GermanTemplate, values), path);
    EXPECT_EQ(LoadFileBytes(path).find("Anna"), std::string::npos);
}

TEST(FilledLetterFile, ADirectoryOthersCanWriteIsNotUsed)
{
    QTemporaryDir cache;
    QTemporaryDir temporary;
    QDir(cache.path()).mkpath("Quorvane/Belmoth");
    const std::string shared = cache.path().toStdString() + "/Quorvane/Belmoth";
    ::chmod(shared.c_str(), 0777);
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    qputenv("TMPDIR", temporary.path().toUtf8());

    const std::string directory = FilledLetterDirectory();

    EXPECT_EQ(directory.rfind(temporary.path().toStdString() + "/belmoth-letter-", 0), 0u) << directory;
    EXPECT_EQ(ModeOf(directory), 0700u);
    EXPECT_EQ(FilledLetterPath("/opt/belmoth/ofeng.rtf"), directory + "/ofeng.tmp");
}

TEST(FilledLetterFile, MissingTemplateRaisesTheFileError)
{
    TOrderLetterValues values;
    const std::string missing = std::string(BELMOTH_TEMPLATE_DIR) + "/missing.rtf";
    EXPECT_EQ(ErrorMessageOf([&] { WriteOrderLetter(missing, values); }), "Cannot open file " + missing);
}

} // namespace
