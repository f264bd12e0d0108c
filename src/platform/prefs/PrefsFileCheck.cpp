#include "platform/prefs/PrefsFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SQLITE_MAGIC{"SQLite format 3\0", 16};
constexpr std::size_t SQLITE_HEADER_SIZE = 100;
constexpr std::size_t APPLICATION_ID_OFFSET = 68;
// SQLite's largest page: the schema text of a store is within its first page.
constexpr std::size_t FIRST_PAGE_LIMIT = 65536;

struct FileStart {
    bool readable = false;
    bool sqlite = false;  // the SQLite magic and a whole header
    bool marked = false;  // our application id or our table's schema text
};

FileStart ReadFileStart(const fs::path& path) {
    FileStart start;
    std::ifstream file(path, std::ios::binary);
    if (!file) return start;
    std::string bytes(FIRST_PAGE_LIMIT, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    start.readable = true;
    start.sqlite = bytes.size() >= SQLITE_HEADER_SIZE && bytes.compare(0, SQLITE_MAGIC.size(), SQLITE_MAGIC) == 0;
    if (bytes.size() >= APPLICATION_ID_OFFSET + 4) {
        uint32_t id = 0;
        for (std::size_t i = 0; i < 4; ++i) id = (id << 8) | static_cast<unsigned char>(bytes[APPLICATION_ID_OFFSET + i]);
        start.marked = id == PREFS_APPLICATION_ID;
    }
    start.marked = start.marked || bytes.find(PREFS_TABLE_SQL) != std::string::npos;
    return start;
}

std::string UriPath(const fs::path& path) {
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
    return uri;
}

// Without a -wal the file alone is the store, and immutable=1 reads it with no lock and no
// side file. With one, SQLite's view includes the WAL's committed frames (a kill during a
// checkpoint leaves later pages only there), so the check reads through it, read-only: a
// read-only connection never checkpoints, so the main file is not written.
std::string ReadOnlyUri(const fs::path& path) {
    std::error_code error;
    bool wal = fs::exists(path.string() + "-wal", error);
    return UriPath(path) + (wal ? "?mode=ro" : "?mode=ro&immutable=1");
}

std::string Corrupt(sqlite3* db) { return std::string("the database is corrupt: ") + sqlite3_errmsg(db); }

// Only these say the file itself is damaged; a lock, a permission or a failing disk say
// nothing about it, and a store that cannot be read now must not be taken for a damaged one.
bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_RANGE;
}

// How long the check waits for a lock another connection holds for a moment (a checkpoint).
constexpr int kCheckBusyMilliseconds = 2000;

// "" when the database holds a prefs table of our layout, "empty" when it holds no table.
std::string CheckLayout(sqlite3* db, bool& empty) {
    auto tables = SqliteColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables) return Corrupt(db);
    empty = tables->empty();
    if (empty) return "";
    if (std::find(tables->begin(), tables->end(), "prefs") == tables->end())
        return "the file is a SQLite database of something else (it has no prefs table)";
    auto columns = SqliteColumn(db, "PRAGMA table_info(prefs)", 1);
    if (!columns) return Corrupt(db);
    if (*columns != std::vector<std::string>{"key", "value"}) return "the file's prefs table has an unexpected layout";
    return "";
}

// What is wrong with the database's pages, or ""; `failedCode` is set when a query itself
// failed (with SQLite's code), and left 0 when the integrity check reported a problem.
std::string CheckIntegrity(sqlite3* db, int& failedCode) {
    failedCode = 0;
    auto schema = SqliteColumn(db, "PRAGMA schema_version");
    auto check = schema ? SqliteColumn(db, "PRAGMA integrity_check") : std::nullopt;
    if (!check) {
        failedCode = sqlite3_extended_errcode(db);
        return Corrupt(db);
    }
    if (check->empty() || check->front() != "ok")
        return "the database is corrupt: " + (check->empty() ? std::string("integrity check failed") : check->front());
    return "";
}

struct Inspection {
    bool corrupt = false;     // fails the integrity check, or SQLite finds it damaged
    bool unreadable = false;  // cannot be read now, for a reason that is not damage
    bool empty = false;       // no table at all
    bool marked = false;   // the application id, as SQLite reads the header
    std::string problem;
};

Inspection Inspect(const fs::path& path) {
    Inspection result;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(ReadOnlyUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        (IsDamage(rc) ? result.corrupt : result.unreadable) = true;
        result.problem = std::string("the file cannot be read as a SQLite database: ") +
                         (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, kCheckBusyMilliseconds);
    int failedCode = 0;
    result.problem = CheckIntegrity(db, failedCode);
    if (!result.problem.empty()) {
        // An integrity report is damage; a query that failed is damage only by its code.
        if (failedCode != 0 && !IsDamage(failedCode)) {
            result.unreadable = true;
            result.problem = std::string("the store cannot be read now: ") + sqlite3_errmsg(db);
        } else {
            result.corrupt = true;
        }
    }
    if (!result.corrupt && !result.unreadable) {
        result.problem = CheckLayout(db, result.empty);
        auto id = SqliteColumn(db, "PRAGMA application_id");
        result.marked = id && !id->empty() && id->front() == std::to_string(PREFS_APPLICATION_ID);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

PrefsFileVerdict CheckPrefsFile(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return {PrefsFileState::Fresh, ""};
    std::uintmax_t size = fs::file_size(path, error);
    if (error) return {PrefsFileState::Unreadable, "cannot read the file's size: " + error.message()};
    // A zero-byte file holds nothing to lose (a store whose first launch was cut short).
    if (size == 0) return {PrefsFileState::Fresh, ""};

    FileStart start = ReadFileStart(path);
    if (!start.readable) return {PrefsFileState::Unreadable, "the file cannot be read"};
    if (!start.sqlite) {
        if (start.marked) return {PrefsFileState::Damaged, "the store's header is damaged"};
        return {PrefsFileState::Foreign, "the file is not a SQLite database (unrecognised header)"};
    }
    Inspection inspection = Inspect(path);
    if (inspection.unreadable) return {PrefsFileState::Unreadable, inspection.problem};
    if (inspection.corrupt)
        return {start.marked ? PrefsFileState::Damaged : PrefsFileState::Foreign, inspection.problem};
    if (!inspection.problem.empty()) return {PrefsFileState::Foreign, inspection.problem};
    if (inspection.empty) return {PrefsFileState::Fresh, ""};
    return {PrefsFileState::Sound, ""};
}

std::string CheckPrefsCopy(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return "there is no copy";
    Inspection inspection = Inspect(path);
    if (!inspection.problem.empty()) return inspection.problem;
    if (inspection.empty) return "the copy holds no prefs table";
    if (!inspection.marked) return "the copy does not carry the store's mark";
    return "";
}

}  // namespace bulwark
