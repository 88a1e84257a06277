// Where belmoth-intake writes: output names that are no file of its own, outputs that cannot
// be written, messages that name what the vendor typed, and what a killed run left behind.
#include "BookLetters.h"
#include "FileBytes.h"
#include "StatementXml.h"
#include "TemporaryDirectory.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

// The tool run as a process by the shell, which first sets up what the script says (its
// redirections, ulimit); "$@" is the tool and the arguments.
TRun Shell(const std::string& script, const std::vector<std::string>& arguments)
{
    QStringList all = {"-c", QString::fromStdString(script), "sh", BELMOTH_INTAKE_PROGRAM};
    for (const std::string& argument : arguments)
        all.push_back(QString::fromStdString(argument));
    QProcess process;
    process.start("/bin/sh", all);
    EXPECT_TRUE(process.waitForFinished(120000));
    TRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

class IntakeOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        TBookLetter paid;
        paid.Reference = "RF401001";
        Letter = LetterImage(Folder.Path, "a.png", paid.Code());
        Statement = Folder.Write(
            "statement.xml", StatementXml(EntryXml(CreditXml("35.00", "RF40 1001").Identified("S-1", "1"))));
        ASSERT_EQ(Intake({"add", "--book", BookPath, Letter}).Status, 0);
        ASSERT_EQ(Intake({"pay", "--book", BookPath, Statement}).Status, 0);
        MailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
        Keygen = Script(Folder, "keygen.sh", "echo KEY\n");
    }

    std::vector<std::string> Ship(const std::string& outbox, const std::string& mailTemplate)
    {
        return {"ship",       "--book",     BookPath,   "--outbox", outbox,
                "--template", mailTemplate, "--keygen", Keygen,     "--all"};
    }

    TTemporaryDirectory Folder;
    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string Letter;
    std::string Statement;
    std::string MailTemplate;
    std::string Keygen;
};

TEST_F(IntakeOutput, AnOutputNameThatIsNoFileOfItsOwnIsRefusedAndLeftAsItIs)
{
    const std::string victim = Folder.Write("victim", "kept as it is");
    const std::string fifo = Folder.Path + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = Folder.Path + "link";
    std::filesystem::create_symlink(victim, link);
    const std::string folder = Folder.Path + "folder";
    std::filesystem::create_directory(folder);
    const std::string linkedFolder = Folder.Path + "linked-folder";
    std::filesystem::create_directory_symlink(folder, linkedFolder);

    struct TCase {
        std::vector<std::string> Arguments;
        std::string Message;
    } cases[] = {
        {{"list", "--book", BookPath, "--xlsx", fifo}, fifo + ": is a named pipe (FIFO), not a file"},
        {{"list", "--book", BookPath, "--xlsx", link}, link + ": is a symbolic link; name the file itself"},
        {{"list", "--book", BookPath, "--xlsx", folder}, folder + ": is a folder, not a file"},
        {Ship(linkedFolder, MailTemplate), "RF401001 is not shipped: the outbox " + linkedFolder +
                                               ": is a symbolic link; name the folder itself"},
        {Ship(victim, MailTemplate), "RF401001 is not shipped: the outbox " + victim + ": is not a folder"},
        // A template is checked before any order's key program runs, so its refusal stops the run.
        {Ship(Folder.Path, fifo),
         "the mail template " + fifo + ": is a named pipe (FIFO), not a file; nothing was shipped"},
        {Ship(Folder.Path, folder),
         "the mail template " + folder + ": is a folder, not a file; nothing was shipped"},
    };
    for (const TCase& refused : cases) {
        SCOPED_TRACE(refused.Message);
        const TRun run = Shell("exec \"$@\"", refused.Arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, Tool + ": " + refused.Message + "\n");
    }
    // A message's own name in the outbox that is a link or a pipe is not written through or
    // replaced either.
    std::filesystem::create_symlink(victim, folder + "/RF401001.eml");
    const TRun linked = Shell("exec \"$@\"", Ship(folder, MailTemplate));
    EXPECT_EQ(linked.Status, 1);
    EXPECT_EQ(linked.Err, Tool + ": RF401001 is not shipped: " + folder +
                              "/RF401001.eml: is a symbolic link; name the file itself\n");

    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(linkedFolder));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/RF401001.eml"));
    EXPECT_EQ(FileBytes(victim), "kept as it is");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_EQ(Intake({"list", "--book", BookPath, "--to-ship"}).Out.find("RF401001") != std::string::npos,
              true);
}

TEST_F(IntakeOutput, OutputThatCannotBeWrittenIsAFailureSaidOnStandardError)
{
    const std::string outbox = Folder.Path + "outbox";
    struct TCase {
        const char* Name;
        std::vector<std::string> Arguments;
    } commands[] = {
        {"scan", {"scan", Letter}},
        {"match", {"match", "--statement", Statement, Letter}},
        {"add", {"add", "--book", Folder.Path + "other.sqlite", Letter}},
        {"list", {"list", "--book", BookPath}},
        {"list --json", {"list", "--book", BookPath, "--json"}},
        {"ship", Ship(outbox, MailTemplate)},
        {"help", {"--help"}},
    };
    for (const TCase& command : commands) {
        SCOPED_TRACE(command.Name);
        const TRun full = Shell("exec \"$@\" > /dev/full", command.Arguments);
        EXPECT_EQ(full.Status, 1);
        EXPECT_NE(full.Err.find(Tool + ": standard output cannot be written"), std::string::npos) << full.Err;
    }

    // The commands that tell what they did on standard error.
    const std::string blank = std::string(BELMOTH_TEST_DATA_DIR) + "/intake/blank.pdf";
    const std::vector<std::string> talking[] = {
        {"pay", "--book", BookPath, Statement}, {"add", "--book", BookPath, Letter}, {"scan", blank}};
    for (const std::vector<std::string>& command : talking) {
        SCOPED_TRACE(command.front());
        EXPECT_EQ(Shell("exec \"$@\" 2> /dev/full", command).Status, 1);
        EXPECT_EQ(Shell("exec \"$@\" > /dev/null 2> /dev/null", command).Status, 0);
    }
}

// The commands that write what they show to standard output or to a file the vendor names:
// the name is checked before the book is read, a file that cannot be written or a standard
// output that cannot is a failure naming it, and nothing is left where the file was to be.
TEST_F(IntakeOutput, ListReportAndExportRefuseALinkAndSayWhatTheyCouldNotWrite)
{
    const std::string victim = Folder.Write("victim", "kept as it is");
    const std::string link = Folder.Path + "link";
    std::filesystem::create_symlink(victim, link);
    const std::string missing = Folder.Path + "missing/out";
    struct TCase {
        const char* Name;
        std::vector<std::string> ToFile;
        // How the failure to write the file is said, after its name.
        std::string CannotWrite;
        std::vector<std::string> ToStandardOutput;
    } commands[] = {
        {"list", {"list", "--book", BookPath, "--xlsx"}, ": ", {"list", "--book", BookPath}},
        {"report",
         {"report", "--book", BookPath, "--month", "2026-12", "--xlsx"},
         ": ",
         {"report", "--book", BookPath, "--month", "2026-12", "--csv"}},
        {"export",
         {"export", "--book", BookPath, "1", "--output"},
         " cannot be written: ",
         {"export", "--book", BookPath, "1"}},
    };
    for (const TCase& command : commands) {
        SCOPED_TRACE(command.Name);
        std::vector<std::string> linked = command.ToFile;
        linked.push_back(link);
        const TRun refused = Intake(linked);
        EXPECT_EQ(refused.Status, 1);
        EXPECT_EQ(refused.Err, Tool + ": " + link + ": is a symbolic link; name the file itself\n");
        EXPECT_EQ(refused.Out, "");
        EXPECT_EQ(FileBytes(victim), "kept as it is");

        std::vector<std::string> lost = command.ToFile;
        lost.push_back(missing);
        const TRun unwritten = Intake(lost);
        EXPECT_EQ(unwritten.Status, 1);
        EXPECT_EQ(unwritten.Err.rfind(Tool + ": " + missing + command.CannotWrite, 0), 0u) << unwritten.Err;
        EXPECT_EQ(std::count(unwritten.Err.begin(), unwritten.Err.end(), '\n'), 1) << unwritten.Err;
        EXPECT_FALSE(std::filesystem::exists(Folder.Path + "missing"));

        const TRun full = Shell("exec \"$@\" > /dev/full", command.ToStandardOutput);
        EXPECT_EQ(full.Status, 1);
        EXPECT_NE(full.Err.find(Tool + ": standard output cannot be written"), std::string::npos) << full.Err;
        const TRun shown = Intake(command.ToStandardOutput);
        EXPECT_EQ(shown.Status, 0) << shown.Err;
        EXPECT_NE(shown.Out, "");
    }
}

TEST_F(IntakeOutput, AMessageNamingWhatTheVendorTypedStaysOnItsLine)
{
    const std::string odd = Folder.Path + "odd\nname\xff";
    const std::string shown = Folder.Path + "odd\xe2\x90\x8aname\xc3\xbf";
    const std::string statement = Folder.Write("odd\nstatement\xff", "<not a statement");
    const std::string shownStatement = Folder.Path + "odd\xe2\x90\x8astatement\xc3\xbf";
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Start;
    } cases[] = {
        {{"list", "--book", odd}, Tool + ": no order book at " + shown},
        {{"pay", "--book", BookPath, statement}, shownStatement + ": "},
        {{"list", "--book", BookPath, "--xlsx", odd + "/x.xlsx"}, Tool + ": " + shown + "/x.xlsx: "},
        {{"ship", "--book", BookPath, "--keygen", Keygen, "RF40\n1001\x85"},
         Tool + ": RF40\xe2\x90\x8a"
                "1001\xef\xbf\xbd names no order"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Start);
        const TRun run = Intake(c.Arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err.rfind(c.Start, 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'),
                  run.Err.find("nothing was taken") != std::string::npos ? 2 : 1)
            << run.Err;
    }
}

TEST_F(IntakeOutput, ARerunClearsTheMessagesAKilledRunLeftHalfWrittenAndNothingElse)
{
    const std::string outbox = Folder.Path + "outbox/";
    std::filesystem::create_directory(outbox);
    const std::string victim = Folder.Write("victim", "kept as it is");
    // What a run killed while writing a message leaves, and names that only look like it.
    const std::string left = outbox + ".RF762002.eml.0123456789abcdef";
    const std::string kept[] = {".RF762002.eml.0123456789abcde", ".RF762002.txt.0123456789abcdef",
                                "RF762002.eml.0123456789abcdef", ".RF762002.eml.0123456789abcdeg"};
    std::ofstream(left) << "half a message";
    for (const std::string& name : kept)
        std::ofstream(outbox + name) << "not ours";
    std::filesystem::create_symlink(victim, outbox + ".RF153003.eml.fedcba9876543210");

    const TRun shipped = Intake(Ship(outbox, MailTemplate));
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    EXPECT_FALSE(std::filesystem::exists(left));
    for (const std::string& name : kept)
        EXPECT_EQ(FileBytes(outbox + name), "not ours") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(outbox + ".RF153003.eml.fedcba9876543210"));
    EXPECT_EQ(FileBytes(victim), "kept as it is");
    EXPECT_TRUE(std::filesystem::exists(outbox + "RF401001.eml"));
}

TEST_F(IntakeOutput, TheSpreadsheetIsTheOwnersAloneAndAKilledRunsPartIsClearedByTheNext)
{
    const std::string sheet = Folder.Path + "orders.xlsx";
    // What a run killed while writing the sheet leaves, and what only looks like it.
    const auto partial = [this](const std::string& folder, const std::string& name) {
        std::filesystem::create_directory(Folder.Path + folder);
        std::ofstream(Folder.Path + folder + "/" + name) << "PK";
    };
    partial("orders.xlsx.part-Ab3xYz", "sheet.xlsx");
    partial("orders.xlsx.part-Kept12", "notes.txt");
    partial("orders.xlsx.part-toolong", "sheet.xlsx");
    partial("other.xlsx.part-Ab3xYz", "sheet.xlsx");
    partial("target", "sheet.xlsx");
    std::filesystem::create_directory_symlink(Folder.Path + "target",
                                              Folder.Path + "orders.xlsx.part-Link12");

    const TRun listed = Intake({"list", "--book", BookPath, "--xlsx", sheet});
    ASSERT_EQ(listed.Status, 0) << listed.Err;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path))
        if (entry.path().filename().string().find(".xlsx") != std::string::npos)
            names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"orders.xlsx", "orders.xlsx.part-Kept12", "orders.xlsx.part-toolong",
                                     "other.xlsx.part-Ab3xYz", "orders.xlsx.part-Link12"}));
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "target/sheet.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "orders.xlsx.part-Kept12/notes.txt"));
    struct stat status {};
    ASSERT_EQ(::stat(sheet.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
