#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace bulwark {

// Small helpers for the fixed SQL the preference store runs (never any user text: keys and
// values always go through bound parameters).

// Runs statements that return no rows; false on error (sqlite3_errmsg tells why).
bool SqliteExec(sqlite3* db, const char* sql);

// Runs one statement and returns the given column of every row as text, or nothing on error.
std::optional<std::vector<std::string>> SqliteColumn(sqlite3* db, const char* sql, int column = 0);

}  // namespace bulwark
