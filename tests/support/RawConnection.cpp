/*
 * Opens a preference file directly through SQLite, so tests can inspect or change it without going
 * through the store. One connection lasts as long as the object, and the queries finalize their
 * statements because sqlite3_close refuses while one is open.
 */
#include "support/RawConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace bulwark::test {

RawConnection::RawConnection(const std::filesystem::path& path) {
    EXPECT_EQ(sqlite3_open(path.string().c_str(), &db_), SQLITE_OK);
}

RawConnection::~RawConnection() { sqlite3_close(db_); }

bool RawConnection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::map<std::string, std::string> RawConnection::Kinds() {
    std::map<std::string, std::string> kinds;
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, typeof(value) FROM prefs", -1, &rows, nullptr), SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The byte count keeps a key with an embedded zero byte whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), sqlite3_column_bytes(rows, 0));
        kinds[key] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    }
    sqlite3_finalize(rows);
    return kinds;
}

std::string RawConnection::JournalMode() {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &row, nullptr);
    // The text belongs to the statement, so it is copied before the finalize; no row gives an
    // empty string.
    std::string mode = sqlite3_step(row) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(row, 0)) : "";
    sqlite3_finalize(row);
    return mode;
}

}  // namespace bulwark::test
