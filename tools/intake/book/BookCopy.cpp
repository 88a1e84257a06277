#include "BookCopy.h"

#include "RegularFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy waits as long for another command's change as a change does.
constexpr int BusyTimeoutMilliseconds = 5 * 60 * 1000;

void WaitForOthers(TSqliteDatabase& database)
{
    database.Execute("PRAGMA busy_timeout = " + std::to_string(BusyTimeoutMilliseconds));
}

// Copies every page of one database into the other in one step, so that the copy is of one
// moment and the target changes in one transaction; returns SQLite's reason when it cannot.
std::string CopyPages(TSqliteDatabase& from, TSqliteDatabase& to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (backup == nullptr)
        return sqlite3_errmsg(to.Handle());
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return sqlite3_errstr(stepped);
    return finished == SQLITE_OK ? "" : sqlite3_errmsg(to.Handle());
}

std::string SyncProblem(const std::string& path, int flags)
{
    const int file = ::open(path.c_str(), flags | O_CLOEXEC);
    if (file < 0 || ::fsync(file) != 0) {
        const std::string reason = std::strerror(errno);
        if (file >= 0)
            ::close(file);
        return path + " cannot be saved: " + reason;
    }
    ::close(file);
    return "";
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the database to a new file at the path, mode 0600, as one file without a log: first
// under a name of its own beside it, which takes the path only once it is whole and saved, and
// never in the place of a file or link there already.
std::string WriteDatabaseFile(TSqliteDatabase& from, const std::string& path)
{
    if (const std::string problem = OutputFileProblem(path); !problem.empty())
        return path + ": " + problem;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0)
        return path + " exists already; name a new file";
    std::string partial = path + ".XXXXXX";
    const int file = ::mkstemp(partial.data());
    if (file < 0)
        return path + " cannot be written: " + std::strerror(errno);
    ::close(file);
    std::string problem;
    try {
        TSqliteDatabase to(partial);
        problem = CopyPages(from, to);
        if (problem.empty())
            to.Execute("PRAGMA journal_mode = DELETE");
    } catch (const TSqliteError& failure) {
        problem = failure.what();
    }
    if (!problem.empty())
        problem = path + " cannot be written: " + problem;
    if (problem.empty())
        problem = SyncProblem(partial, O_RDONLY);
    // A link never takes the place of a name, so a file made there meanwhile stays.
    if (problem.empty() && ::link(partial.c_str(), path.c_str()) != 0)
        problem = errno == EEXIST ? path + " exists already; name a new file"
                                  : path + " cannot be written: " + std::strerror(errno);
    ::unlink(partial.c_str());
    if (problem.empty())
        problem = SyncProblem(FolderOfPath(path), O_RDONLY | O_DIRECTORY);
    return problem;
}

// Why the copy is no book to restore: it is no order book this program can use, or its pages
// are damaged; empty when it is one.
std::string CopyProblem(TOrderBook& copy, const std::string& copyPath)
{
    TSqliteStatement check(copy.Connection(), "PRAGMA quick_check(1)");
    const std::string verdict = check.Step() ? check.Text(0) : "";
    return verdict == "ok" ? ""
                           : copyPath + " is a damaged order book (" + verdict + "); nothing was restored";
}

bool SameFile(const std::string& one, const std::string& other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

std::string WriteBookCopy(TOrderBook& book, const std::string& copyPath)
{
    return WriteDatabaseFile(book.Connection(), copyPath);
}

std::string RestoreBookCopy(const std::string& copyPath, const std::string& bookPath,
                            const std::string& aside)
{
    if (const std::string problem = RegularFileProblem(copyPath); !problem.empty())
        return copyPath + ": " + problem;
    if (SameFile(copyPath, bookPath))
        return copyPath + " is the book itself; nothing was restored";
    try {
        TOrderBook copy(copyPath, TBookUse::Read);
        if (const std::string problem = CopyProblem(copy, copyPath); !problem.empty())
            return problem;
        WaitForOthers(copy.Connection());
        struct stat status {};
        if (::lstat(bookPath.c_str(), &status) != 0 && errno == ENOENT)
            return WriteDatabaseFile(copy.Connection(), bookPath);
        if (const std::string problem = RegularFileProblem(bookPath); !problem.empty())
            return bookPath + ": " + problem;
        TBookLock lock(bookPath, false);
        // A ship run reads the book's orders by their numbers from one moment to the next.
        if (!lock.Take(TBookLock::TRange::ShipRun, std::chrono::milliseconds::zero()))
            return bookPath + ": a ship run is under way; restore the book when it has ended";
        const TBookLock::THeld writing(lock);
        TSqliteDatabase book(bookPath);
        WaitForOthers(book);
        if (const std::string problem = WriteDatabaseFile(book, aside); !problem.empty())
            return problem + "; nothing was restored";
        if (const std::string problem = CopyPages(copy.Connection(), book); !problem.empty())
            return bookPath + " cannot be restored: " + problem + "; it is left as it was";
    } catch (const TSqliteError& failure) {
        return std::string(failure.what()) + "; nothing was restored";
    }
    return "";
}
