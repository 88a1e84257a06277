/*
 * Turns SQLite's C calls into three owning types: a connection, its statements and its
 * transactions, where a failed open, prepare, bind, step or execute is thrown as TSqliteError.
 * Statements and transactions keep a reference to the database they were made on, so it must
 * outlive them. A statement goes through bind, step and column reads in that order, and needs
 * Reset before it is bound again. A thrown error carries SQLite's code and the system's errno,
 * from which SqliteFailureCause later picks words for the reader.
 */
#include "Sqlite.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// The message and codes are read from the connection's last failure, so this has to run before
// another call on that connection replaces them.
[[noreturn]] void Fail(sqlite3* connection, const std::string& doing)
{
    if (connection == nullptr)
        throw TSqliteError(doing + ": out of memory", SQLITE_NOMEM);
    throw TSqliteError(doing + ": " + sqlite3_errmsg(connection), sqlite3_extended_errcode(connection),
                       sqlite3_system_errno(connection));
}

} // namespace

std::string SqliteFailureCause(const TSqliteError& error)
{
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xff = 5,
    // SQLITE_BUSY. These cases come before the errno, so a full disk or a held lock keeps its own
    // wording.
    switch (error.Code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return "";
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another command holds it";
    default:
        break;
    }
    if (error.SystemError != 0)
        return std::strerror(error.SystemError);
    if ((error.Code & 0xff) == SQLITE_READONLY)
        return "it or its folder is read-only";
    return error.what();
}

TSqliteDatabase::TSqliteDatabase(const std::string& path, bool readOnly)
{
    const int status = sqlite3_open_v2(
        path.c_str(), &Connection,
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its message is copied
        // before the close frees it, and the close is done here because a throwing constructor
        // never reaches the destructor.
        const std::string message = Connection ? sqlite3_errmsg(Connection) : sqlite3_errstr(status);
        const int systemError = Connection ? sqlite3_system_errno(Connection) : 0;
        sqlite3_close(Connection);
        Connection = nullptr;
        throw TSqliteError(message, status, systemError);
    }
    sqlite3_extended_result_codes(Connection, 1);
}

TSqliteDatabase::~TSqliteDatabase()
{
    sqlite3_close(Connection);
}

void TSqliteDatabase::Execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(Connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(Connection);
        // The text was allocated by SQLite, so it is copied first and freed before the throw.
        sqlite3_free(message);
        throw TSqliteError(reason, sqlite3_extended_errcode(Connection), sqlite3_system_errno(Connection));
    }
}

long long TSqliteDatabase::QueryNumber(const std::string& sql)
{
    TSqliteStatement statement(*this, sql);
    return statement.Step() ? statement.Number(0) : 0;
}

bool TSqliteDatabase::InTransaction() const
{
    return sqlite3_get_autocommit(Connection) == 0;
}

long long TSqliteDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(Connection);
}

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, const std::string& sql) : Database(database)
{
    if (sqlite3_prepare_v2(database.Handle(), sql.c_str(), static_cast<int>(sql.size()), &Statement,
                           nullptr) != SQLITE_OK)
        Fail(database.Handle(), "cannot prepare a query");
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(Statement);
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step.
    if (sqlite3_bind_text64(Statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        Fail(Database.Handle(), "cannot bind a value");
    return *this;
}

TSqliteStatement& TSqliteStatement::BindBlob(int index, std::string_view bytes)
{
    if (sqlite3_bind_blob64(Statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(Database.Handle(), "cannot bind a value");
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, long long number)
{
    if (sqlite3_bind_int64(Statement, index, number) != SQLITE_OK)
        Fail(Database.Handle(), "cannot bind a value");
    return *this;
}

TSqliteStatement& TSqliteStatement::BindNull(int index)
{
    if (sqlite3_bind_null(Statement, index) != SQLITE_OK)
        Fail(Database.Handle(), "cannot bind a value");
    return *this;
}

bool TSqliteStatement::Step()
{
    const int status = sqlite3_step(Statement);
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    const char* file = sqlite3_db_filename(Database.Handle(), "main");
    Fail(Database.Handle(),
         "the book " + std::string(file != nullptr ? file : "") + " cannot be read or written");
}

void TSqliteStatement::Reset()
{
    // The result is ignored because it only repeats a failure Step has already thrown. Resetting
    // keeps the bindings, hence the separate clearing.
    sqlite3_reset(Statement);
    sqlite3_clear_bindings(Statement);
}

std::string TSqliteStatement::Text(int column) const
{
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. Using the count keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(Statement, column)))
                : std::string();
}

std::string TSqliteStatement::Blob(int column) const
{
    // SQLite gives a null pointer for an empty blob as well as for NULL; IsNull tells them apart.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(Statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(Statement, column)))
                 : std::string();
}

long long TSqliteStatement::Number(int column) const
{
    return sqlite3_column_int64(Statement, column);
}

bool TSqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(Statement, column) == SQLITE_NULL;
}

TSqliteTransaction::TSqliteTransaction(TSqliteDatabase& database) : Database(database)
{
    // SQLite refuses BEGIN inside an open transaction, so these objects cannot be nested on one
    // connection.
    Database.Execute("BEGIN IMMEDIATE");
}

TSqliteTransaction::~TSqliteTransaction()
{
    // Calls SQLite directly instead of Execute, because a destructor must not throw; a rollback
    // SQLite has already done itself merely fails here unnoticed.
    if (Open)
        sqlite3_exec(Database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteTransaction::Commit()
{
    Database.Execute("COMMIT");
    // Reached only when COMMIT succeeded; if it threw, Open stays true and the destructor rolls
    // back.
    Open = false;
}
