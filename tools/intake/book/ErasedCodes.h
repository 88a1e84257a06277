#pragma once

#include "Sqlite.h"

#include <string>
#include <string_view>

// What erased customers' letters and bank entries were, kept only as one-way digests: enough to
// know a letter or a statement's entry again, nothing to read their data from.

// The digest of what an erasure removed (an order code, a bank entry's identity): SHA-256 in
// lower-case hexadecimal.
std::string ErasedDigest(std::string_view code);

// Notes, in the caller's transaction, that the code as its letter had it became the order.
void KeepErasedCode(TSqliteDatabase& database, std::string_view code, long long orderId);

// The order an erased code became; 0 when the code is none of them.
long long OrderOfErasedCode(TSqliteDatabase& database, std::string_view code);

// The form under which an erased bank entry's identity is kept in the entries table.
std::string ErasedEntryIdentity(std::string_view identity);
