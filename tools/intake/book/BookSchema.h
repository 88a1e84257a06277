#pragma once

#include "Sqlite.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The order book's schema, grown in steps: each step of a later version adds tables and
// indexes only, never changes what an earlier one made, so that a book of any earlier version
// is upgraded by running the steps it lacks, and read as it is through empty temporary tables
// in their place.

struct TSchemaStep {
    long long Version;
    // CREATE TABLE and CREATE INDEX statements, each ending in ";" at the end of a line.
    const char* Statements;
};

// Every step, by rising version; a book made today runs them all.
const std::vector<TSchemaStep>& SchemaSteps();

// The version of the last step: what a book made today is.
long long CurrentSchemaVersion();

// Whether a book may be of this version: that of a step.
bool IsSchemaVersion(long long version);

// A database's schema objects by name: each one's type and what defines it.
using TSchema = std::map<std::string, std::pair<std::string, std::string>>;

TSchema SchemaOf(TSqliteDatabase& database);

// What the steps up to the version make, as SQLite keeps it: a book of that version holds
// exactly this, no trigger, view, table or index more and none changed, so that nothing runs
// or reads in it that the book did not make.
const TSchema& BookSchema(long long version);

// Runs the steps after the version, up to the current one, in the caller's transaction.
void RunSchemaSteps(TSqliteDatabase& database, long long after);

// Makes the tables of the steps after the version as empty temporary ones of this connection,
// so that a book of that version reads as one of today that holds nothing of theirs.
void MakeLaterTablesTemporary(TSqliteDatabase& database, long long after);
