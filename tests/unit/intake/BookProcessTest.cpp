// The order book under the blows a vendor's machine deals: belmoth-intake killed in the middle
// of a run, and two runs on one book at once.
#include "BookOpening.h"
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "OrderCodeReading.h"
#include "ProductSettings.h"
#include "Sqlite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int LettersInARun = 100;

std::vector<std::string> IntakeCommand(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {BELMOTH_INTAKE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

// The words as an argument vector, ended by a null pointer; it points into the words.
std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts belmoth-intake with the arguments and returns its process id; its error output goes
// to the file.
pid_t StartIntake(const std::vector<std::string>& arguments, const std::string& errors = "/dev/null")
{
    std::vector<std::string> all = IntakeCommand(arguments);
    std::vector<char*> argv = Pointers(all);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = -1;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Starts belmoth-intake as the user (root's test acting as another account), so that file modes
// bind it as they bind a vendor.
pid_t StartIntakeAs(uid_t user, const std::vector<std::string>& arguments, const std::string& output,
                    const std::string& errors)
{
    std::vector<std::string> all = IntakeCommand(arguments);
    std::vector<char*> argv = Pointers(all);
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            (user != geteuid() && (setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0)))
            _exit(127);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    return child;
}

std::string Text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

int ExitStatus(pid_t child)
{
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct TBookState {
    std::string Integrity;
    long long Orders = 0;
    long long Values = 0;
};

// What a run left in the book; an empty file holds no order.
TBookState StateOf(const std::string& book)
{
    TBookState state;
    TSqliteDatabase database(book);
    TSqliteStatement integrity(database, "PRAGMA integrity_check");
    state.Integrity = integrity.Step() ? integrity.Text(0) : "";
    if (database.QueryNumber("PRAGMA application_id") != 0) {
        state.Orders = database.QueryNumber("SELECT count(*) FROM orders");
        state.Values = database.QueryNumber("SELECT count(*) FROM order_values");
    }
    return state;
}

class BookProcess : public ::testing::Test {
protected:
    // The post of a busy day, letters numbered from first.
    std::string Post(const std::string& name, int first, int count)
    {
        const std::string folder = Folder.Path + name + "/";
        std::filesystem::create_directory(folder);
        for (int i = first; i < first + count; ++i) {
            TBookLetter letter;
            letter.LastName = "Customer " + std::to_string(i);
            LetterImage(folder, std::to_string(1000 + i) + ".png", letter.Code());
        }
        return folder;
    }

    TTemporaryDirectory Folder;
};

TEST_F(BookProcess, ARunKilledAtAnyPointLeavesAnIntactBookWithNothingOrAllOfItAndRunningAgainFinishes)
{
    const std::string post = Post("post", 0, LettersInARun);
    const std::string whole = Folder.Path + "whole.sqlite";
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", whole, post})), 0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(StateOf(whole).Orders, LettersInARun);

    // Killed while reading the letters, while writing them and about when it would end.
    for (const double share : {0.1, 0.5, 0.8, 0.9, 0.95, 0.98, 0.99, 1.0, 1.02}) {
        SCOPED_TRACE(share);
        const std::string book = Folder.Path + "killed-" + std::to_string(share) + ".sqlite";
        const pid_t child = StartIntake({"add", "--book", book, post});
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(runTime * share));
        kill(child, SIGKILL);
        ExitStatus(child);
        if (!std::filesystem::exists(book))
            continue;
        const TBookState killed = StateOf(book);
        EXPECT_EQ(killed.Integrity, "ok");
        EXPECT_TRUE(killed.Orders == 0 || killed.Orders == LettersInARun) << killed.Orders;
        EXPECT_EQ(killed.Values, killed.Orders * static_cast<long long>(OrderKeys.size()));

        ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, post})), 0);
        EXPECT_EQ(StateOf(book).Orders, LettersInARun);
    }
}

TEST_F(BookProcess, TwoRunsAtOnceBothFinishAndKeepEveryOrder)
{
    const std::string morning = Post("morning", 0, LettersInARun / 2);
    const std::string afternoon = Post("afternoon", LettersInARun / 2, LettersInARun / 2);
    const std::string book = Folder.Path + "orders.sqlite";
    const pid_t first = StartIntake({"add", "--book", book, morning});
    const pid_t second = StartIntake({"add", "--book", book, afternoon});
    const std::string readerErrors = Folder.Path + "reader.err";
    const pid_t reader = StartIntake({"list", "--book", book}, readerErrors);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);
    // list makes no book: before the first run has made it, the reader says so and no more.
    if (const int status = ExitStatus(reader); status != 0) {
        EXPECT_EQ(status, 1);
        std::ifstream errors(readerErrors);
        const std::string said((std::istreambuf_iterator<char>(errors)), {});
        EXPECT_NE(said.find("no order book"), std::string::npos) << said;
    }
    const TBookState state = StateOf(book);
    EXPECT_EQ(state.Integrity, "ok");
    EXPECT_EQ(state.Orders, LettersInARun);
}

TEST_F(BookProcess, TwoShipRunsAtOnceShipEachOrderOnce)
{
    const std::string post = Folder.Path + "post/";
    std::filesystem::create_directory(post);
    constexpr int Orders = 4;
    const char* const references[Orders] = {"RF401001", "RF762002", "RF153003", "RF514004"};
    for (int i = 0; i < Orders; ++i) {
        TBookLetter letter;
        letter.Reference = references[i];
        letter.Payment = "cash";
        letter.LastName = "Customer " + std::to_string(i);
        LetterImage(post, std::to_string(i) + ".png", letter.Code());
    }
    const std::string book = Folder.Path + "orders.sqlite";
    ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, post})), 0);
    ASSERT_EQ(ConfirmEnvelopes(book), Orders);
    // Slow enough that the runs overlap; each call leaves a line.
    const std::string keygen = Folder.Write(
        "keygen.sh", "#!/bin/sh\nsleep 0.3\necho \"$" + std::string(ProductSettings::EnvironmentPrefix) +
                         "LAST_NAME\" >> " + Folder.Path + "calls.log\necho KEY\n");
    std::filesystem::permissions(keygen, std::filesystem::perms::owner_all);
    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    // The second run names the same book through a symbolic link.
    const std::string link = Folder.Path + "link.sqlite";
    std::filesystem::create_symlink(book, link);
    const auto ship = [&](const std::string& path) {
        return StartIntake({"ship", "--book", path, "--template", mailTemplate, "--keygen", keygen, "--all"});
    };
    const pid_t first = ship(book);
    const pid_t second = ship(link);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);

    std::ifstream log(Folder.Path + "calls.log");
    std::multiset<std::string> calls;
    for (std::string line; std::getline(log, line);)
        calls.insert(line);
    EXPECT_EQ(calls.size(), static_cast<std::size_t>(Orders));
    for (int i = 0; i < Orders; ++i)
        EXPECT_EQ(calls.count("Customer " + std::to_string(i)), 1u) << i;
    TSqliteDatabase database(book);
    // Written, each once, for a later run to hand over.
    EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM shipments"), Orders);
}

// Waits up to ten seconds for the file to be there.
bool AppearsSoon(const std::string& path)
{
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

// Whether the process is gone, or a zombie nobody reaped, within five seconds.
bool EndsSoon(pid_t process)
{
    for (int i = 0; i < 500; ++i) {
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string line;
        if (!std::getline(stat, line) || line.substr(line.rfind(')') + 2, 1) == "Z")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class ShipProcess : public BookProcess {
protected:
    // At most eight.
    void AddCashOrders(int count)
    {
        const std::string post = Folder.Path + "post/";
        std::filesystem::create_directory(post);
        const char* const references[] = {"RF401001", "RF762002", "RF153003", "RF514004",
                                          "RF875005", "RF266006", "RF627007", "RF988008"};
        for (int i = 1; i <= count; ++i) {
            TBookLetter letter = Customer(references[i - 1], "Customer " + std::to_string(i), "cash");
            LetterImage(post, std::to_string(i) + ".png", letter.Code());
        }
        ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", BookPath, post})), 0);
        ASSERT_EQ(ConfirmEnvelopes(BookPath), count);
    }

    pid_t StartShip(const std::vector<std::string>& names)
    {
        std::vector<std::string> arguments = {"ship",       "--book",   BookPath, "--template",
                                              MailTemplate, "--keygen", Keygen,   "--send"};
        arguments.insert(arguments.end(), names.begin(), names.end());
        return StartIntake(arguments, Folder.Path + "ship.err");
    }

    std::vector<QJsonObject> Listed()
    {
        const TRun run = Intake({"list", "--json", "--book", BookPath});
        EXPECT_EQ(run.Status, 0) << run.Err;
        return JsonLines(run.Out);
    }

    std::string Log(const char* name) const { return StandInLog(Folder, name); }

    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string MailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    std::string Keygen = Script(Folder, "keygen.sh",
                                "echo \"$BELMOTH_LAST_NAME\" >> " + Folder.Path + "keygen.log\necho KEY\n");
    TEnvironmentOverride Environment;
};

TEST_F(ShipProcess, TheMailProgramEndsWithShip)
{
    AddCashOrders(1);
    const std::string pidFile = Folder.Path + "sendmail.pid";
    Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh",
                                       "echo $$ > " + pidFile + ".part\nmv " + pidFile + ".part " + pidFile +
                                           "\ncat > /dev/null\nexec sleep 30\n"));
    for (const int signal : {SIGKILL, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove(pidFile);
        const pid_t ship = StartShip({"--again", "1"});
        ASSERT_TRUE(AppearsSoon(pidFile));
        const pid_t mailer = std::stoi(FileBytes(pidFile));
        kill(ship, signal);
        EXPECT_EQ(ExitStatus(ship), 128 + signal);
        EXPECT_TRUE(EndsSoon(mailer));
        kill(mailer, SIGKILL);
    }
}

TEST_F(ShipProcess, InvoiceNumbersRunOnWithoutAGapOrADoubleAcrossRunsAndAKilledOne)
{
    Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat > /dev/null\n"));
    AddCashOrders(4);
    EXPECT_EQ(ExitStatus(StartShip({"1"})), 0) << FileBytes(Folder.Path + "ship.err");
    // Killed while the third order's code is made: the second order's invoice is kept, the third
    // has none yet.
    Keygen =
        Script(Folder, "keygen.sh",
               "if [ \"$BELMOTH_LAST_NAME\" = \"Customer 3\" ] && [ ! -e " + Folder.Path +
                   "killed ]; then touch " + Folder.Path + "killed; kill -9 $PPID; sleep 5; fi\necho KEY\n");
    EXPECT_NE(ExitStatus(StartShip({"--all"})), 0);
    std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 4u);
    const std::string year = Today().substr(0, 4);
    EXPECT_EQ(Field(listed[1], "invoice"), "RE" + year + "-0002");
    EXPECT_EQ(Field(listed[2], "invoice"), "");
    EXPECT_EQ(ExitStatus(StartShip({"--all"})), 0) << FileBytes(Folder.Path + "ship.err");
    listed = Listed();
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(Field(listed[i], "invoice"), "RE" + year + "-000" + std::to_string(i + 1));
    TSqliteDatabase database(BookPath);
    EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM invoices"), 4);
    EXPECT_EQ(database.QueryNumber("SELECT count(DISTINCT count) FROM invoices WHERE count BETWEEN 1 AND 4"),
              4);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path + "invoices"),
                            std::filesystem::directory_iterator()),
              4);
}

// Killed anywhere in a run, from its start to its last commit, and run again to its end: every
// order has one invoice, the numbers are 1 to 8 without a gap or a double, and the archive holds
// exactly the book's invoices.
TEST_F(ShipProcess, AShipRunKilledAtAnyPointLeavesTheInvoiceSeriesWithoutAGapOrADouble)
{
    Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh", "cat > /dev/null\n"));
    constexpr int Orders = 8;
    AddCashOrders(Orders);
    const std::string original = BookPath;
    const auto copyOfBook = [&](const std::string& name) {
        const std::string folder = Folder.Path + name + "/";
        std::filesystem::create_directory(folder);
        BookPath = folder + "orders.sqlite";
        EXPECT_EQ(ExitStatus(StartIntake({"backup", "--book", original, BookPath})), 0);
        return folder;
    };
    copyOfBook("whole");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(ExitStatus(StartShip({"--all"})), 0) << FileBytes(Folder.Path + "ship.err");
    const auto runTime = std::chrono::steady_clock::now() - started;
    const std::string year = Today().substr(0, 4);
    for (const double share : {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.9, 0.97, 1.0}) {
        SCOPED_TRACE(share);
        const std::string folder = copyOfBook("killed-" + std::to_string(share));
        const pid_t ship = StartShip({"--all"});
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(runTime * share));
        kill(ship, SIGKILL);
        ExitStatus(ship);
        EXPECT_EQ(ExitStatus(StartShip({"--all"})), 0) << FileBytes(Folder.Path + "ship.err");
        const std::vector<QJsonObject> listed = Listed();
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(Orders));
        std::set<std::string> numbers;
        for (const QJsonObject& order : listed)
            numbers.insert(Field(order, "invoice"));
        std::set<std::string> expected, archived;
        for (int count = 1; count <= Orders; ++count)
            expected.insert("RE" + year + "-000" + std::to_string(count));
        EXPECT_EQ(numbers, expected);
        for (const auto& entry : std::filesystem::directory_iterator(folder + "invoices"))
            archived.insert(entry.path().stem().string());
        EXPECT_EQ(archived, expected);
        TSqliteDatabase database(BookPath);
        EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM invoices"), Orders);
    }
}

TEST_F(ShipProcess, KilledInTheHandOffTheOrderIsNeverMailedAgainWithoutAgain)
{
    struct TCase {
        const char* Name;
        std::string KeygenStep;
        std::string SendmailBody;
        // Whether the first order's message had begun to leave.
        bool HandedOver;
    } cases[] = {
        {"killed before the message is read", "", "kill -9 $PPID\nsleep 5\n", true},
        {"killed once the message is read", "", "cat > /dev/null\nkill -9 $PPID\nsleep 5\n", true},
        {"hung up once the message is read", "", "cat > /dev/null\nkill -HUP $PPID\nsleep 5\n", true},
        {"killed while the code is made", "kill -9 $PPID\nsleep 5\n", "cat > /dev/null\n", false},
    };
    for (const TCase& killed : cases) {
        SCOPED_TRACE(killed.Name);
        std::filesystem::remove(BookPath);
        std::filesystem::remove_all(Folder.Path + "post");
        std::filesystem::remove_all(Folder.Path + "outbox");
        std::filesystem::remove(Folder.Path + "keygen.log");
        std::filesystem::remove(Folder.Path + "sent.log");
        AddCashOrders(2);
        // The first time only, the programs die in the first order's hand-off.
        const std::string once = Folder.Path + "once";
        std::ofstream(once).close();
        const std::string firstTime = "if [ -e " + once + " ]; then rm -f " + once + "\n";
        Keygen = Script(Folder, "keygen.sh",
                        "echo \"$BELMOTH_LAST_NAME\" >> " + Folder.Path + "keygen.log\n" +
                            (killed.KeygenStep.empty() ? "" : firstTime + killed.KeygenStep + "fi\n") +
                            "echo KEY\n");
        Environment.Set(
            "SENDMAIL",
            Script(Folder, "sendmail.sh",
                   "echo called >> " + Folder.Path + "sent.log\n" +
                       (killed.KeygenStep.empty() ? firstTime + killed.SendmailBody + "fi\n" : "") +
                       "cat > /dev/null\n"));
        EXPECT_NE(ExitStatus(StartShip({"--all"})), 0);

        const pid_t again = StartShip({"--all"});
        EXPECT_EQ(ExitStatus(again), 0) << FileBytes(Folder.Path + "ship.err");
        std::vector<QJsonObject> listed = Listed();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(Field(listed[1], "shipped"), Today());
        if (killed.HandedOver) {
            EXPECT_EQ(Log("keygen.log"), "Customer 1\nCustomer 2\n");
            EXPECT_EQ(Log("sent.log"), "called\ncalled\n");
            EXPECT_EQ(Field(listed[0], "shipped"), "");
            EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), Folder.Path + "outbox/RF401001.eml");
            // Named with --again, it is shipped and the wait ends.
            EXPECT_EQ(ExitStatus(StartShip({"--again", "1"})), 0);
            listed = Listed();
        } else {
            EXPECT_EQ(Log("keygen.log"), "Customer 1\nCustomer 1\nCustomer 2\n");
        }
        EXPECT_EQ(Field(listed[0], "shipped"), Today());
        EXPECT_EQ(Field(listed[0], "unconfirmed-mail"), "");
    }
}

// SQLite resolves a symbolic link and a path through "..", so these name one book, whose runs
// take turns; on the first day one of them makes it while the others wait.
TEST_F(BookProcess, TwentyRunsAtOnceThroughSeveralNamesKeepEveryOrder)
{
    constexpr int Runs = 20;
    constexpr int LettersEach = 3;
    const std::string books = Folder.Path + "books";
    std::filesystem::create_directory(books);
    std::filesystem::create_directory_symlink(books, Folder.Path + "alias");
    const std::string names[] = {books + "/orders.sqlite", Folder.Path + "alias/orders.sqlite",
                                 books + "/../books/orders.sqlite"};
    std::vector<std::string> posts;
    for (int run = 0; run < Runs; ++run)
        posts.push_back(Post("post-" + std::to_string(run), run * LettersEach, LettersEach));
    std::vector<pid_t> children;
    for (int run = 0; run < Runs; ++run)
        children.push_back(StartIntake({"add", "--book", names[run % 3], posts[run]},
                                       Folder.Path + "run-" + std::to_string(run) + ".err"));
    for (int run = 0; run < Runs; ++run)
        EXPECT_EQ(ExitStatus(children[run]), 0) << Text(Folder.Path + "run-" + std::to_string(run) + ".err");
    const TBookState state = StateOf(names[0]);
    EXPECT_EQ(state.Integrity, "ok");
    EXPECT_EQ(state.Orders, Runs * LettersEach);
}

// SQLite keeps a book's log beside the name it opens: two runs through two hard links would
// each write their own and lose the other's orders, and two ship runs would both ship.
TEST_F(BookProcess, ABookWithASecondHardLinkIsRefusedByEveryCommandAndLeftAsItIs)
{
    const std::string book = Folder.Path + "orders.sqlite";
    const std::string post = Folder.Path + "post/";
    std::filesystem::create_directory(post);
    TBookLetter paid;
    paid.Payment = "cash";
    LetterImage(post, "paid.png", paid.Code());
    ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, post})), 0);
    ASSERT_EQ(ConfirmEnvelopes(book), 1);
    const std::string second = Folder.Path + "second.sqlite";
    std::filesystem::create_hard_link(book, second);
    const std::string before = Text(book);
    const std::string keygen =
        Folder.Write("keygen.sh", "#!/bin/sh\necho called >> " + Folder.Path + "calls.log\necho KEY\n");
    std::filesystem::permissions(keygen, std::filesystem::perms::owner_all);
    const std::string mailTemplate = Folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
    const std::string morning = Post("morning", 0, 5);
    const std::string afternoon = Post("afternoon", 5, 5);
    const std::vector<std::vector<std::string>> commands = {
        {"add", "--book", book, morning},
        {"add", "--book", second, afternoon},
        {"ship", "--book", book, "--template", mailTemplate, "--keygen", keygen, "--all"},
        {"ship", "--book", second, "--template", mailTemplate, "--keygen", keygen, "--all"},
        {"list", "--book", second},
    };
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < commands.size(); ++i)
        children.push_back(StartIntake(commands[i], Folder.Path + std::to_string(i) + ".err"));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(commands[i][0] + " " + commands[i][2]);
        EXPECT_EQ(ExitStatus(children[i]), 1);
        EXPECT_EQ(
            Text(Folder.Path + std::to_string(i) + ".err"),
            Tool + ": " + commands[i][2] +
                " has 2 names (hard links); SQLite keeps the book's log of changes beside each name, so "
                "two commands could change it at once and lose orders: keep one name and remove the "
                "others; it is left as it is\n");
    }
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "calls.log"));
    EXPECT_EQ(Text(book), before);
    std::filesystem::remove(second);
    EXPECT_EQ(StateOf(book).Orders, 1);
}

// list changes nothing, so it reads a book its user may only read: a file without write
// permission, a read-only folder, and one where a killed run left its log.
TEST_F(BookProcess, ListReadsABookItsUserMayOnlyRead)
{
    // Root's test reads as another account, for which modes count.
    const uid_t user = geteuid() == 0 ? 4242 : geteuid();
    // That account must reach the program: a build inside a folder only its owner may enter (a
    // checkout under mktemp -d) leaves nothing to test.
    for (std::filesystem::path folder = std::filesystem::path(BELMOTH_INTAKE_PROGRAM).parent_path();
         user != geteuid() && folder != folder.parent_path(); folder = folder.parent_path())
        if ((std::filesystem::status(folder).permissions() & std::filesystem::perms::others_exec) ==
            std::filesystem::perms::none)
            GTEST_SKIP() << folder << " lets no other account reach the program";
    const std::string books = Folder.Path + "books/";
    std::filesystem::create_directory(books);
    const std::string book = books + "orders.sqlite";
    ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, Post("first", 0, 2)})), 0);
    {
        // A connection that stays open keeps the second run's orders in the log, and leaves
        // the log as a killed command would.
        TSqliteDatabase keeper(book);
        keeper.QueryNumber("SELECT count(*) FROM orders");
        sqlite3_db_config(keeper.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, Post("second", 2, 2)})), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(book + "-wal"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder.Path))
        ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(Folder.Path.c_str(), user, user), 0);
    struct TCase {
        const char* Name;
        unsigned BookMode;
        unsigned FolderMode;
        bool KeepsMemoryFile;
        // What it says instead of listing the orders; empty when it lists them.
        std::string Refusal;
    } cases[] = {
        {"book without write permission", 0400, 0700, true, ""},
        {"read-only folder with the log", 0600, 0500, true, ""},
        // SQLite cannot read the log without its shared-memory file, nor make one there.
        {"read-only folder with the log alone", 0400, 0500, false,
         Tool + ": " + book +
             " cannot be read: its folder is read-only and SQLite finds the log of a "
             "stopped run there without " +
             book + "-shm, which it needs and cannot make; it is left as it is\n"},
    };
    for (const TCase& access : cases) {
        SCOPED_TRACE(access.Name);
        if (!access.KeepsMemoryFile)
            std::filesystem::remove(book + "-shm");
        ::chmod(book.c_str(), access.BookMode);
        ::chmod(books.c_str(), access.FolderMode);
        const std::string before = Text(book);
        const std::string output = Folder.Path + "list.csv";
        const std::string errors = Folder.Path + "list.err";
        EXPECT_EQ(ExitStatus(StartIntakeAs(user, {"list", "--book", book}, output, errors)),
                  access.Refusal.empty() ? 0 : 1);
        EXPECT_EQ(Text(errors), access.Refusal);
        const std::string listed = Text(output);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), access.Refusal.empty() ? 5 : 0) << listed;
        EXPECT_EQ(Text(book), before);
        ::chmod(books.c_str(), 0700);
    }

    // A command that would change it says why it cannot, not that it is no book.
    ::chmod(book.c_str(), 0600);
    ::chmod(books.c_str(), 0500);
    const std::string errors = Folder.Path + "add.err";
    EXPECT_EQ(
        ExitStatus(StartIntakeAs(user, {"add", "--book", book, Folder.Path + "first"}, "/dev/null", errors)),
        1);
    const std::string said = Text(errors);
    EXPECT_EQ(said.rfind(Tool + ": " + book + " cannot be used: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.find("not an order book"), std::string::npos) << said;
    ::chmod(books.c_str(), 0700);
}

// Runs belmoth-intake on a copy of the book on a file system with no room left (a small one of
// its own, in a mount namespace of the child's); 77 when the system allows no such mount.
int RunOnFullDisk(const std::string& book, const std::string& folder,
                  const std::vector<std::string>& arguments, const std::string& errors)
{
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=128k") != 0)
            _exit(77);
        std::error_code copying;
        std::filesystem::copy_file(book, folder + "/orders.sqlite", copying);
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
        if (copying)
            _exit(78);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open("/dev/null", O_WRONLY);
        if (err < 0 || out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(79);
        std::vector<std::string> all = IntakeCommand(arguments);
        std::vector<char*> argv = Pointers(all);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    return ExitStatus(child);
}

TEST_F(BookProcess, AFullDiskIsNamedAsTheCause)
{
    const std::string book = Folder.Path + "orders.sqlite";
    const std::string post = Post("post", 0, 2);
    ASSERT_EQ(ExitStatus(StartIntake({"add", "--book", book, post})), 0);
    const std::string full = Folder.Path + "full";
    std::filesystem::create_directory(full);
    const std::string onFullDisk = full + "/orders.sqlite";
    const std::string errors = Folder.Path + "full.err";
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Doing;
    } cases[] = {
        {{"list", "--book", onFullDisk}, "read"},
        {{"add", "--book", onFullDisk, post}, "used"},
    };
    for (const TCase& command : cases) {
        SCOPED_TRACE(command.Arguments.front());
        const int status = RunOnFullDisk(book, full, command.Arguments, errors);
        if (status == 77)
            GTEST_SKIP() << "this system lets the test mount no small file system of its own";
        EXPECT_EQ(status, 1);
        EXPECT_EQ(Text(errors), Tool + ": " + onFullDisk + " cannot be " + command.Doing +
                                    ": No space left on device; it is left as it is\n");
    }
}

} // namespace
