// The lock on the book's file: met through every name of the file, and clear of SQLite's own.
#include "BookLock.h"
#include "Sqlite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TRange = TBookLock::TRange;
constexpr std::chrono::milliseconds AtOnce{0};

class BookLock : public ::testing::Test {
protected:
    BookLock()
    {
        std::filesystem::create_directory(Folder.Path + "books");
        std::filesystem::create_directory_symlink(Folder.Path + "books", Folder.Path + "alias");
        TSqliteDatabase(Folder.Write("books/orders.sqlite", "")).Execute("CREATE TABLE t (x)");
    }

    TTemporaryDirectory Folder;
    std::string Book = Folder.Path + "books/orders.sqlite";
    std::string Alias = Folder.Path + "alias/orders.sqlite";
};

TEST_F(BookLock, EveryNameOfTheFileMeetsTheSameLock)
{
    struct TCase {
        bool FirstReads;
        bool SecondReads;
        bool SecondWaits;
    } cases[] = {
        {false, false, true},
        {false, true, true},
        {true, false, true},
        // Readers share it.
        {true, true, false},
    };
    for (const TCase& pair : cases) {
        SCOPED_TRACE(std::to_string(pair.FirstReads) + std::to_string(pair.SecondReads));
        TBookLock first(Book, pair.FirstReads);
        TBookLock second(Alias, pair.SecondReads);
        ASSERT_TRUE(first.Take(TRange::Writing, AtOnce));
        EXPECT_EQ(second.Take(TRange::Writing, std::chrono::milliseconds(50)), !pair.SecondWaits);
        // The ship run's lock is another one.
        EXPECT_TRUE(second.Take(TRange::ShipRun, AtOnce));
        first.Release(TRange::Writing);
        EXPECT_TRUE(second.Take(TRange::Writing, AtOnce));
    }
}

TEST_F(BookLock, HeldWhileSqliteWritesAndReadsTheSameFile)
{
    TBookLock lock(Book, false);
    const TBookLock::THeld held(lock);
    TSqliteDatabase writer(Book);
    writer.Execute("PRAGMA journal_mode = WAL");
    TSqliteDatabase reader(Alias, true);
    TSqliteTransaction transaction(writer);
    writer.Execute("INSERT INTO t VALUES (1)");
    transaction.Commit();
    EXPECT_EQ(reader.QueryNumber("SELECT count(*) FROM t"), 1);
}

TEST_F(BookLock, ABookWithASecondHardLinkIsRefused)
{
    std::filesystem::create_hard_link(Book, Folder.Path + "second.sqlite");
    try {
        TBookLock lock(Book, true);
        ADD_FAILURE() << "a book of two names was taken";
    } catch (const TSqliteError& refusal) {
        EXPECT_NE(std::string(refusal.what()).find(" has 2 names (hard links)"), std::string::npos)
            << refusal.what();
    }
}

} // namespace
