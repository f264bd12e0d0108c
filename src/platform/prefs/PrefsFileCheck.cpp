#include "platform/prefs/PrefsFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SQLITE_MAGIC{"SQLite format 3\0", 16};
constexpr std::size_t SQLITE_HEADER_SIZE = 100;

std::string CheckHeader(const fs::path& path, std::uintmax_t size) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "the file cannot be read";
    std::array<char, SQLITE_MAGIC.size()> magic{};
    file.read(magic.data(), magic.size());
    if (size < SQLITE_HEADER_SIZE || !file || std::string_view(magic.data(), magic.size()) != SQLITE_MAGIC)
        return "the file is not a SQLite database (unrecognised header)";
    return "";
}

// immutable=1 makes SQLite read the file as it is: no locks, no journal, no -wal/-shm files.
std::string ImmutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

std::string CheckLayout(sqlite3* db) {
    auto tables = SqliteColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables) return std::string("the database is corrupt: ") + sqlite3_errmsg(db);
    if (tables->empty()) return "";
    if (std::find(tables->begin(), tables->end(), "prefs") == tables->end())
        return "the file is a SQLite database of something else (it has no prefs table)";
    auto columns = SqliteColumn(db, "PRAGMA table_info(prefs)", 1);
    if (!columns) return std::string("the database is corrupt: ") + sqlite3_errmsg(db);
    if (*columns != std::vector<std::string>{"key", "value"})
        return "the file's prefs table has an unexpected layout";
    return "";
}

std::string CheckContents(sqlite3* db) {
    if (!SqliteColumn(db, "PRAGMA schema_version"))
        return std::string("the database is corrupt: ") + sqlite3_errmsg(db);
    auto check = SqliteColumn(db, "PRAGMA quick_check");
    if (!check) return std::string("the database is corrupt: ") + sqlite3_errmsg(db);
    if (check->empty() || check->front() != "ok")
        return "the database is corrupt: " + (check->empty() ? std::string("integrity check failed") : check->front());
    return CheckLayout(db);
}

}  // namespace

std::string CheckExistingPrefsFile(const fs::path& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    if (error) return "cannot read the file's size: " + error.message();
    if (size == 0) return "";
    if (std::string problem = CheckHeader(path, size); !problem.empty()) return problem;

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string problem = rc == SQLITE_OK ? CheckContents(db)
                                          : std::string("the file cannot be read as a SQLite database: ") +
                                                (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return problem;
}

}  // namespace bulwark
