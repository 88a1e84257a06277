// The order book under the blows a vendor's machine deals: belmoth-intake killed in the middle
// of a run, and two runs on one book at once.
#include "BookLetters.h"
#include "OrderCodeReading.h"
#include "Sqlite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr int LettersInARun = 100;

// Starts belmoth-intake with the arguments and returns its process id; its error output goes
// to the file.
pid_t StartIntake(const std::vector<std::string>& arguments, const std::string& errors = "/dev/null")
{
    std::vector<std::string> all = {BELMOTH_INTAKE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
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
    // Slow enough that the runs overlap; each call leaves a line.
    const std::string keygen =
        Folder.Write("keygen.sh", "#!/bin/sh\nsleep 0.3\necho \"$BELMOTH_LAST_NAME\" >> " + Folder.Path +
                                      "calls.log\necho KEY\n");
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
    EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM orders WHERE shipped <> ''"), Orders);
}

} // namespace
