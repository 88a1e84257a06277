#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A small RAII layer over SQLite's C interface: a connection, its prepared statements and
// its transactions. Every failure throws TSqliteError with SQLite's own message.

class TSqliteError : public std::runtime_error {
public:
    // code is SQLite's extended result code (0 for a failure of the tool's own), systemError
    // the operating system's errno behind it (0 for none).
    explicit TSqliteError(const std::string& message, int code = 0, int systemError = 0)
        : std::runtime_error(message), Code(code), SystemError(systemError)
    {
    }

    int Code = 0;
    int SystemError = 0;
};

// What stands behind a failure, as a reader can act on it: the disk is full, a file or folder is
// read-only, the system's reason (permission); empty when the file is no SQLite database or a
// damaged one.
std::string SqliteFailureCause(const TSqliteError& error);

class TSqliteDatabase {
public:
    // Opens an existing file for reading and writing, or for reading alone; never creates one.
    explicit TSqliteDatabase(const std::string& path, bool readOnly = false);
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    // Runs statements that return no rows.
    void Execute(const std::string& sql);
    // The first column of the first row of a query, as a number (0 for no row).
    long long QueryNumber(const std::string& sql);
    long long LastInsertId() const;
    // Whether a transaction begun on this connection is open.
    bool InTransaction() const;
    sqlite3* Handle() const { return Connection; }

private:
    sqlite3* Connection = nullptr;
};

class TSqliteStatement {
public:
    TSqliteStatement(TSqliteDatabase& database, const std::string& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Parameters count from 1, as in SQL's "?1".
    TSqliteStatement& Bind(int index, std::string_view text);
    TSqliteStatement& Bind(int index, long long number);
    TSqliteStatement& BindNull(int index);
    // Bytes kept as they are, not as text.
    TSqliteStatement& BindBlob(int index, std::string_view bytes);
    // Whether a row came; false when the statement is done. Reset() makes it ready again with
    // its parameters cleared.
    bool Step();
    void Reset();

    // Columns count from 0; a NULL reads as empty text or 0.
    std::string Text(int column) const;
    long long Number(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;

private:
    TSqliteDatabase& Database;
    sqlite3_stmt* Statement = nullptr;
};

// BEGIN IMMEDIATE: takes the write lock at once (waiting for another writer within the busy
// timeout), so that what the command reads is still true when it writes. Rolled back unless
// committed.
class TSqliteTransaction {
public:
    explicit TSqliteTransaction(TSqliteDatabase& database);
    ~TSqliteTransaction();
    TSqliteTransaction(const TSqliteTransaction&) = delete;
    TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;

    void Commit();

private:
    TSqliteDatabase& Database;
    bool Open = true;
};
