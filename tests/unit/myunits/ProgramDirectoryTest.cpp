/*
 * Checks how the program's directory and its install path are found on a Unix file system. A
 * program path is resolved through its links; when that fails, the registered install directory
 * stands in, and after it the plain directory part of the path given. The install path is the
 * registered directory, or the current one where that is unset or does not exist. The fixture
 * keeps the registration in a temporary QSettings folder, which SetUp must select before a setting
 * is written or read.
 */
#include "tabstractidata.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExtractFileDir, KeepsTheSeparatorOnlyAtARoot)
{
    // A separator behind another one stays, so "/opt//belmoth-order" gives "/opt//", while a
    // single one before a name goes. A name without a separator has an empty directory.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/belmoth/belmoth-order", "/opt/belmoth"},
        {"/belmoth-order", "/"},
        {"/opt//belmoth-order", "/opt//"},
        {"//belmoth-order", "//"},
        {"belmoth-order", ""},
        {"dir/", "dir"},
        {"", ""},
    };
    for (const auto& [fileName, directory] : cases)
        EXPECT_EQ(ExtractFileDir(fileName), directory) << fileName;
}

class ProgramDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid() && m_installDir.isValid());
        // The path holds for the whole process, so each test points it at its own empty folder;
        // InstallPath is thus unset until a test calls SetInstallPath.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void SetInstallPath(const QString& value)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Belmoth");
        settings.setValue("InstallPath", value);
        settings.sync();
    }

    // Gives UTF-8, so the test with non-ASCII folders takes its expected bytes from
    // QFile::encodeName instead.
    static std::string Local(const QString& path) { return path.toStdString(); }

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_installDir;
};

TEST_F(ProgramDirectoryTest, IsTheDirectoryOfTheRunningExecutable)
{
    const std::string expected = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(GetProgramDirectory(), expected);
}

TEST_F(ProgramDirectoryTest, ResolvesLinksToTheLongForm)
{
    const QString target = m_installDir.path() + "/real";
    QDir().mkpath(target);
    // The file may be empty but must exist, or the path would not resolve and the fallback would
    // answer.
    QFile program(target + "/prog");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    ASSERT_TRUE(QFile::link(target, m_installDir.path() + "/link"));
    EXPECT_EQ(GetProgramDirectoryOf(Local(m_installDir.path() + "/link/prog")), Local(target) + "/");
}

TEST_F(ProgramDirectoryTest, UnresolvableModuleFallsBackToTheRegisteredInstallPath)
{
    SetInstallPath(m_installDir.path());
    EXPECT_EQ(GetProgramDirectoryOf("/no/such/dir/prog"), Local(m_installDir.path()) + "/");
    SetInstallPath("/no/such/install/dir");
    EXPECT_EQ(GetProgramDirectoryOf("/no/such/dir/prog"), "/no/such/dir/");
}

TEST_F(ProgramDirectoryTest, InstallPathIsTheRegisteredDirectoryOrTheCurrentOne)
{
    const std::string current = Local(QDir::currentPath()) + "/";
    EXPECT_EQ(GetInstallPath(), current);
    SetInstallPath(m_installDir.path());
    EXPECT_EQ(GetInstallPath(), Local(m_installDir.path()) + "/");
    // The separator is added without a look at the end of the value, so a registered directory
    // that already ends in one comes back with two.
    SetInstallPath(m_installDir.path() + "/");
    EXPECT_EQ(GetInstallPath(), Local(m_installDir.path()) + "//");
    SetInstallPath("");
    EXPECT_EQ(GetInstallPath(), current);
    SetInstallPath(m_installDir.path() + "/missing");
    EXPECT_EQ(GetInstallPath(), current);
}

// A folder name with a letter of code page 1252 and one outside it: the path must come back
// in the file system's own bytes, whatever those letters are in the system's text.
TEST_F(ProgramDirectoryTest, NonAsciiDirectoriesKeepTheirBytes)
{
    for (const char* name : {"Bestellung f\u00fcr Kunden", "Zam\u00f3wienia \u0142\u00f3d\u017a"}) {
        SCOPED_TRACE(name);
        const QString directory = m_installDir.path() + "/" + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(directory));
        QFile program(directory + "/prog");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        const std::string bytes = QFile::encodeName(directory).toStdString();

        EXPECT_EQ(GetProgramDirectoryOf(bytes + "/prog"), bytes + "/");
        SetInstallPath(directory);
        EXPECT_EQ(GetInstallPath(), bytes + "/");
        EXPECT_EQ(GetProgramDirectoryOf("/no/such/dir/prog"), bytes + "/");
        SetInstallPath("");
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(bytes);
        // Kept in a variable so that the working directory is restored before the check; the
        // folder is deleted with the fixture.
        const std::string current = GetInstallPath();
        std::filesystem::current_path(before);
        EXPECT_EQ(current, bytes + "/");
    }
}

TEST_F(ProgramDirectoryTest, RegistryReadsOnlyExistingStringValues)
{
    // The key path stands for the QSettings organisation and application that SetInstallPath
    // writes to. An absent value reads as an empty string, and a parent key does not see it.
    EXPECT_EQ(ReadRegistryString(TRegistryRoot::CurrentUser, "Software\\Quorvane\\Belmoth", "InstallPath"),
              "");
    SetInstallPath("/srv/belmoth");
    EXPECT_EQ(ReadRegistryString(TRegistryRoot::CurrentUser, "Software\\Quorvane\\Belmoth", "InstallPath"),
              "/srv/belmoth");
    EXPECT_EQ(ReadRegistryString(TRegistryRoot::CurrentUser, "Software\\Quorvane\\Belmoth", "Other"), "");
    EXPECT_EQ(ReadRegistryString(TRegistryRoot::CurrentUser, "Software\\Quorvane", "InstallPath"), "");
    EXPECT_EQ(ReadRegistryString(TRegistryRoot::CurrentUser, "Hardware\\Quorvane\\Belmoth", "InstallPath"),
              "");
}

} // namespace
