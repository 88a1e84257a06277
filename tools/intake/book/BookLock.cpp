#include "BookLock.h"

#include "Sqlite.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// SQLite locks bytes from 1 GiB on; these lie far past them and past any book's size.
constexpr off_t FirstLockedByte = off_t{1} << 62;

constexpr std::chrono::milliseconds RetryInterval{10};

} // namespace

TBookLock::TBookLock(const std::string& path, bool forReading) : Path(path), ForReading(forReading)
{
    File = ::open(path.c_str(), (forReading ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY);
    if (File < 0)
        throw TSqliteError(path + " cannot be opened: " + std::strerror(errno), 0, errno);
    struct stat status {};
    if (::fstat(File, &status) != 0) {
        const int error = errno;
        ::close(File);
        throw TSqliteError(path + " cannot be read: " + std::strerror(error), 0, error);
    }
    if (status.st_nlink > 1) {
        ::close(File);
        throw TSqliteError(path + " has " + std::to_string(status.st_nlink) +
                           " names (hard links); SQLite keeps the book's log of changes beside each name, "
                           "so two commands could change it at once and lose orders: keep one name and "
                           "remove the others; it is left as it is");
    }
}

TBookLock::~TBookLock()
{
    ::close(File);
}

bool TBookLock::Lock(TRange range, short type, bool wait)
{
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = FirstLockedByte + static_cast<off_t>(range);
    region.l_len = 1;
    while (::fcntl(File, wait ? F_OFD_SETLKW : F_OFD_SETLK, &region) != 0) {
        if (errno == EINTR)
            continue;
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return false;
        throw TSqliteError(Path + " cannot be locked: " + std::strerror(errno), 0, errno);
    }
    return true;
}

bool TBookLock::Take(TRange range, std::chrono::milliseconds patience)
{
    const short type = ForReading ? F_RDLCK : F_WRLCK;
    if (patience == std::chrono::milliseconds::max())
        return Lock(range, type, true);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!Lock(range, type, false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(RetryInterval);
    }
    return true;
}

void TBookLock::Release(TRange range)
{
    Lock(range, F_UNLCK, false);
}

TBookLock::THeld::THeld(TBookLock& lock) : Lock(lock)
{
    if (!Lock.Take(TRange::Writing, BookPatience))
        throw TSqliteError(
            Lock.Path + " is in use by another command, which has been changing it for " +
                std::to_string(std::chrono::duration_cast<std::chrono::minutes>(BookPatience).count()) +
                " minutes; try again when it has ended",
            SQLITE_BUSY, 0);
}

TBookLock::THeld::~THeld()
{
    try {
        Lock.Release(TRange::Writing);
    } catch (const TSqliteError&) {
        // Closing the file ends the lock in any case.
    }
}
