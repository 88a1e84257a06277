#pragma once

#include <chrono>
#include <string>

// Locks taken on the book's own file, so that every name of one file (a second path, a bind
// mount) meets the same lock: the lock belongs to the file's identity, not to a name. They are
// open-file-description locks on bytes far past the ranges SQLite locks in the same file, so
// they neither meet SQLite's own locks nor are dropped when SQLite closes a descriptor, and
// they end with the process, however it ends.
class TBookLock {
public:
    enum class TRange {
        // Held while a command makes or checks the book, for every change and while the last
        // connection's log is copied into the file at its close.
        Writing,
        // Held for the whole of a ship run.
        ShipRun,
    };

    // Opens the book's file (never making it), for reading alone when forReading. Throws
    // TSqliteError, naming the file, when it cannot be opened or when it has more than one name
    // in its file system (a hard link): SQLite keeps the log of changes beside the name it is
    // given, so two names would let two commands change the book at once and lose orders.
    TBookLock(const std::string& path, bool forReading);
    ~TBookLock();
    TBookLock(const TBookLock&) = delete;
    TBookLock& operator=(const TBookLock&) = delete;

    // Takes the range, shared on a book opened for reading, and waits for it at most patience;
    // false when another command held it all that time. Throws TSqliteError when the file
    // cannot be locked at all.
    bool Take(TRange range, std::chrono::milliseconds patience);
    void Release(TRange range);

    // Holds the Writing range for its lifetime, waiting for it as long as SQLite waits for
    // another writer; throws TSqliteError when it does not come.
    class THeld {
    public:
        explicit THeld(TBookLock& lock);
        ~THeld();
        THeld(const THeld&) = delete;
        THeld& operator=(const THeld&) = delete;

    private:
        TBookLock& Lock;
    };

private:
    bool Lock(TRange range, short type, bool wait);

    std::string Path;
    bool ForReading = false;
    int File = -1;
};

// How long a command waits for another to finish its change of the book.
inline constexpr std::chrono::milliseconds BookPatience = std::chrono::minutes(5);
