/*
 * Runs SQL text on a connection the caller owns and reports failure by return value, leaving the
 * reason on the connection.
 */
#include "platform/prefs/SqliteQuery.h"

#include <sqlite3.h>

namespace bulwark {

bool SqliteExec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::vector<std::string>> SqliteColumn(sqlite3* db, const char* sql, int column) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::vector<std::string> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // A NULL column becomes an empty string. The text is fetched before its byte count because
        // the fetch may convert the value.
        rows.emplace_back(text ? std::string(text, sqlite3_column_bytes(statement, column)) : "");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace bulwark
