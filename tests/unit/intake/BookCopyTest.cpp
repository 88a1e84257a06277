// Copies of the order book: taken while another process keeps adding letters, and put back
// only once checked to be a whole book.
#include "BookLetters.h"
#include "BookLock.h"
#include "FileBytes.h"
#include "Sqlite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr int LettersAdded = 40;

class BookCopy : public ::testing::Test {
protected:
    TRun Book(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        return Intake(arguments);
    }

    void AddLetters(int first, int count)
    {
        std::vector<std::string> arguments = {"add"};
        for (int i = first; i < first + count; ++i)
            arguments.push_back(Letter(i));
        const TRun added = Book(arguments);
        ASSERT_EQ(added.Status, 0) << added.Err;
    }

    std::string Letter(int number)
    {
        return LetterImage(
            Folder.Path, "letter" + std::to_string(number) + ".png",
            Customer("RF" + std::to_string(1000 + number), "Customer" + std::to_string(number)).Code());
    }

    // The orders' last names as list gives them.
    std::vector<std::string> Names(const std::string& book)
    {
        const TRun listed = Intake({"list", "--json", "--book", book});
        EXPECT_EQ(listed.Status, 0) << listed.Err;
        std::vector<std::string> names;
        for (const QJsonObject& record : JsonLines(listed.Out))
            names.push_back(Field(record, "last-name"));
        return names;
    }

    TTemporaryDirectory Folder;
    std::string BookPath = Folder.Path + "orders.sqlite";
};

std::string Integrity(const std::string& path)
{
    TSqliteDatabase database(path, true);
    TSqliteStatement check(database, "PRAGMA integrity_check");
    return check.Step() ? check.Text(0) : "";
}

TEST_F(BookCopy, ACopyTakenWhileAnotherProcessAddsIsAWholeBookOfOneMoment)
{
    AddLetters(0, 1);
    std::vector<std::string> letters;
    for (int i = 1; i <= LettersAdded; ++i)
        letters.push_back(Letter(i));
    // A real process of its own for every letter, one after the other.
    std::string loop;
    for (const std::string& letter : letters)
        loop += std::string(BELMOTH_INTAKE_PROGRAM) + " add --book " + BookPath + " " + letter +
                " > /dev/null 2>> " + Folder.Path + "adding.log\n";
    const std::string adding = Script(Folder, "adding.sh", loop);
    std::atomic<bool> done = false;
    std::thread adder([&] {
        EXPECT_EQ(std::system(adding.c_str()), 0);
        done = true;
    });
    std::vector<std::string> copies;
    while (!done || copies.empty()) {
        const std::string copy = Folder.Path + "copy" + std::to_string(copies.size()) + ".sqlite";
        const TRun run = Book({"backup", copy});
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, "copied " + BookPath + " to " + copy + "\n");
        copies.push_back(copy);
    }
    adder.join();
    // Every letter was added by a process of its own (flagged for its made-up reference).
    const std::vector<std::string> reports = Lines(FileBytes(Folder.Path + "adding.log"));
    EXPECT_EQ(reports, std::vector<std::string>(LettersAdded, "added 1, known 0, flagged 1"));
    std::size_t orders = 0;
    for (const std::string& copy : copies) {
        SCOPED_TRACE(copy);
        struct stat status {};
        ASSERT_EQ(::stat(copy.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_FALSE(std::filesystem::exists(copy + "-wal"));
        EXPECT_EQ(Integrity(copy), "ok");
        // The tool's own checks: the mark, the version, the schema, every order read from its code.
        const std::vector<std::string> names = Names(copy);
        EXPECT_GE(names.size(), orders);
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], "Customer" + std::to_string(i));
        orders = names.size();
    }
    EXPECT_GE(copies.size(), 2u);
    // Once the adding has ended, a copy holds all of it.
    const std::string last = Folder.Path + "last.sqlite";
    ASSERT_EQ(Book({"backup", last}).Status, 0);
    EXPECT_EQ(Names(last).size(), LettersAdded + 1u);
}

TEST_F(BookCopy, ACopyNeverTakesThePlaceOfAFileOrALink)
{
    AddLetters(0, 1);
    const std::string existing = Folder.Write("existing.sqlite", "the vendor's file");
    std::filesystem::create_symlink(Folder.Path + "target.sqlite", Folder.Path + "link.sqlite");
    const struct {
        std::string Copy;
        std::string Message;
    } refused[] = {
        {existing, existing + " exists already; name a new file"},
        {Folder.Path + "link.sqlite", Folder.Path + "link.sqlite: is a symbolic link; name the file itself"},
        {Folder.Path + "missing/copy.sqlite",
         Folder.Path + "missing/copy.sqlite cannot be written: No such file or directory"},
    };
    for (const auto& each : refused) {
        SCOPED_TRACE(each.Copy);
        const TRun run = Book({"backup", each.Copy});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, Tool + ": " + each.Message + "\n");
    }
    EXPECT_EQ(FileBytes(existing), "the vendor's file");
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "target.sqlite"));
    // Nothing half-written is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path))
        EXPECT_EQ(entry.path().filename().string().find(".sqlite."), std::string::npos) << entry.path();
}

TEST_F(BookCopy, ARestoreChecksTheCopyBeforeItReplacesTheBook)
{
    AddLetters(0, 2);
    const std::string good = Folder.Path + "good.sqlite";
    ASSERT_EQ(Book({"backup", good}).Status, 0);
    const std::string text = Folder.Write("notes.txt", std::string(8192, 'x'));
    const std::string other = Folder.Path + "other.sqlite";
    {
        std::ofstream(other).close();
        TSqliteDatabase database(other);
        database.Execute("CREATE TABLE notes (text TEXT)");
    }
    // Half a copy, and one whose every page past the first is overwritten.
    const std::string bytes = FileBytes(good);
    const std::string cut = Folder.Write("cut.sqlite", bytes.substr(0, bytes.size() / 2));
    const std::string damaged =
        Folder.Write("damaged.sqlite", bytes.substr(0, 4096) + std::string(bytes.size() - 4096, '\x5a'));
    AddLetters(2, 1);
    const std::vector<std::string> before = Names(BookPath);
    for (const std::string& copy : {text, other, cut, damaged, BookPath}) {
        SCOPED_TRACE(copy);
        const TRun run = Book({"restore", copy});
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find("nothing was restored"), std::string::npos) << run.Err;
        EXPECT_EQ(Names(BookPath), before);
        EXPECT_FALSE(std::filesystem::exists(BookPath + ".before-restore"));
    }

    const TRun restored = Book({"restore", good});
    ASSERT_EQ(restored.Status, 0) << restored.Err;
    EXPECT_EQ(restored.Out, "restored " + BookPath + " from " + good + "; what it held is kept in " +
                                BookPath + ".before-restore\n");
    EXPECT_EQ(Names(BookPath), std::vector<std::string>({"Customer0", "Customer1"}));
    EXPECT_EQ(Names(BookPath + ".before-restore"), before);
    // The book takes changes again, and a second restore keeps the first's copy aside.
    AddLetters(3, 1);
    EXPECT_EQ(Names(BookPath).size(), 3u);
    const TRun again = Book({"restore", good});
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(again.Err, Tool + ": " + BookPath +
                             ".before-restore exists already; name a new file; nothing was "
                             "restored\n");
    EXPECT_EQ(Names(BookPath).size(), 3u);
}

TEST_F(BookCopy, ARestoreIsRefusedWhileAShipRunHoldsTheBook)
{
    AddLetters(0, 1);
    const std::string copy = Folder.Path + "copy.sqlite";
    ASSERT_EQ(Book({"backup", copy}).Status, 0);
    AddLetters(1, 1);
    {
        // As a ship run holds it from its start to its end.
        TBookLock shipRun(BookPath, false);
        ASSERT_TRUE(shipRun.Take(TBookLock::TRange::ShipRun, std::chrono::milliseconds::zero()));
        const TRun refused = Book({"restore", copy});
        EXPECT_EQ(refused.Status, 1);
        EXPECT_EQ(refused.Err,
                  Tool + ": " + BookPath + ": a ship run is under way; restore the book when it has ended\n");
        EXPECT_EQ(Names(BookPath).size(), 2u);
        EXPECT_FALSE(std::filesystem::exists(BookPath + ".before-restore"));
    }
    EXPECT_EQ(Book({"restore", copy}).Status, 0);
    EXPECT_EQ(Names(BookPath).size(), 1u);
}

TEST_F(BookCopy, ARestoreWhereNoBookIsPutsTheCopyThere)
{
    AddLetters(0, 1);
    const std::string copy = Folder.Path + "copy.sqlite";
    ASSERT_EQ(Book({"backup", copy}).Status, 0);
    const std::string elsewhere = Folder.Path + "new/orders.sqlite";
    std::filesystem::create_directory(Folder.Path + "new");
    const TRun restored = Intake({"restore", "--book", elsewhere, copy});
    ASSERT_EQ(restored.Status, 0) << restored.Err;
    EXPECT_EQ(restored.Out, "restored " + elsewhere + " from " + copy + "\n");
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>({"Customer0"}));
    EXPECT_EQ(Intake({"restore", "--book", elsewhere}).Status, 2);
}

} // namespace
