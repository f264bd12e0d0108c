#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string OpenError(const fs::path& path, std::string_view what) {
    return "Cannot open the preference store " + Quoted(path.string()) + ": " + std::string(what);
}

// Makes sure the file can be created at path; returns what stands in the way.
std::string PrepareLocation(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return "a folder is in the way of the file";
    if (fs::exists(status)) return "";
    fs::path folder = path.parent_path();
    if (folder.empty() || fs::is_directory(folder, error)) return "";
    fs::create_directories(folder, error);
    if (error) return "cannot create the folder " + Quoted(folder.string()) + ": " + error.message();
    return "";
}

// A null pointer would bind SQL NULL, so an empty key or value needs a real (empty) string.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, sqlite3_column_bytes(row, column)) : std::string_view();
}

}  // namespace

PrefsOpenResult SqlitePrefsStore::Open(const fs::path& path, std::chrono::milliseconds busyTimeout) {
    if (std::string problem = PrepareLocation(path); !problem.empty()) return {nullptr, OpenError(path, problem)};
    PrefsFileVerdict verdict = CheckPrefsFile(path);
    if (verdict.state != PrefsFileState::Fresh && verdict.state != PrefsFileState::Sound)
        return {nullptr, OpenError(path, verdict.problem + "; the file was left as it is (move it away to start afresh)")};

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return {nullptr, OpenError(path, why)};
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, db));
    store->busyTimeout_ = busyTimeout;
    std::string problem = store->Configure(busyTimeout);
    if (problem.empty()) problem = store->Prepare();
    if (problem.empty()) problem = store->Load();
    if (!problem.empty()) return {nullptr, OpenError(path, problem)};
    return {std::move(store), ""};
}

SqlitePrefsStore::SqlitePrefsStore(fs::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    FinishWrites();
    writer_.reset();
    FinishBackup();
    backup_.reset();
    // An open transaction ends with its store: what it wrote was never committed.
    if (depth_ > 0 && !background_) Exec("ROLLBACK", "roll back the unfinished transaction");
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

std::string SqlitePrefsStore::Configure(std::chrono::milliseconds busyTimeout) {
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
    if (std::string problem = Mark(); !problem.empty()) return problem;
    auto mode = SqliteColumn(db_, "PRAGMA journal_mode = WAL");
    if (!mode) return std::string("cannot switch to the WAL journal: ") + sqlite3_errmsg(db_);
    if (mode->empty() || mode->front() != "wal") return "the file system does not support the WAL journal";
    // In WAL mode NORMAL keeps every committed write across a crash of the game; only a power
    // cut can lose the last few, and never corrupts the file.
    if (!SqliteExec(db_, "PRAGMA synchronous = NORMAL")) return sqlite3_errmsg(db_);
    return "";
}

// The mark and the table go in before the switch to WAL, so a new store's first page (which
// then holds both) is in the main file from the start, where recovery looks for them.
std::string SqlitePrefsStore::Mark() {
    auto id = SqliteColumn(db_, "PRAGMA application_id");
    auto tables = SqliteColumn(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!id || !tables) return std::string("cannot read the store's layout: ") + sqlite3_errmsg(db_);
    if (!id->empty() && id->front() == std::to_string(PREFS_APPLICATION_ID) && !tables->empty()) return "";
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(PREFS_APPLICATION_ID) +
                            // the schema text as stored, made IF NOT EXISTS
                            "; " + std::string(PREFS_TABLE_SQL).insert(sizeof "CREATE TABLE" , "IF NOT EXISTS ") +
                            "; COMMIT";
    if (!SqliteExec(db_, sql.c_str())) {
        std::string why = sqlite3_errmsg(db_);
        SqliteExec(db_, "ROLLBACK");
        return "cannot mark the file as a preference store: " + why;
    }
    return "";
}

std::string SqlitePrefsStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
            return std::string("cannot prepare the store's statements: ") + sqlite3_errmsg(db_);
    }
    return "";
}

std::string SqlitePrefsStore::Load() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK)
        return std::string("cannot read the stored values: ") + sqlite3_errmsg(db_);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) LoadRow(rows);
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return std::string("cannot read the stored values: ") + sqlite3_errmsg(db_);
    return "";
}

// Values this store never writes (reals, blobs, out-of-range numbers) are left on disk
// untouched and reported, rather than guessed at.
void SqlitePrefsStore::LoadRow(sqlite3_stmt* row) {
    std::string_view key = ColumnText(row, 0);
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
                cache_.SetInt(key, static_cast<int32_t>(number));
                return;
            }
            break;
        }
        case SQLITE_TEXT: cache_.SetString(key, ColumnText(row, 1)); return;
        default: break;
    }
    Log::Warning("Preference store " + Quoted(path_.string()) + ": ignoring key " + Quoted(key) +
                 ", its value is neither a 32-bit int nor text");
}

int32_t SqlitePrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

bool SqlitePrefsStore::SetInt(std::string_view key, int32_t value) {
    const PrefsValue* current = cache_.Find(key);
    if (current && *current == PrefsValue(value)) return true;
    if (background_) return Defer(key, PrefsValue(value));
    if (depth_ == 0) FinishWrites();
    BindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, value);
    if (!Run(upsert_, "save key", key)) return false;
    return cache_.SetInt(key, value);
}

bool SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    const PrefsValue* current = cache_.Find(key);
    if (current) {
        const auto* text = std::get_if<std::string>(current);
        if (text && *text == value) return true;
    }
    if (background_) return Defer(key, PrefsValue(std::string(value)));
    if (depth_ == 0) FinishWrites();
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    if (!Run(upsert_, "save key", key)) return false;
    return cache_.SetString(key, value);
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
    if (!cache_.HasKey(key)) return true;
    if (background_) return Defer(key, std::nullopt);
    if (depth_ == 0) FinishWrites();
    BindText(delete_, 1, key);
    if (!Run(delete_, "delete key", key)) return false;
    return cache_.DeleteKey(key);
}

bool SqlitePrefsStore::DeleteAll() {
    if (background_) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : cache_.Values()) keys.push_back(key);
        for (const std::string& key : keys) Defer(key, std::nullopt);
        return true;
    }
    if (depth_ == 0) FinishWrites();
    if (!Run(deleteAll_, "delete all keys", std::nullopt)) return false;
    return cache_.DeleteAll();
}

// Outside a transaction each statement is its own; when it fails SQLite rolls it back, so the
// disk still holds the old value and the cache is left alone to match. Inside one, a failed
// statement dooms the whole transaction (SQLite may already have rolled all of it back).
bool SqlitePrefsStore::Run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key) {
    if (depth_ > 0 && failed_) {
        // A doomed transaction writes nothing more: outside it, the write would be kept alone.
        sqlite3_clear_bindings(statement);
        return false;
    }
    int rc = sqlite3_step(statement);
    bool done = rc == SQLITE_DONE;
    if (!done) {
        if (depth_ > 0) failed_ = true;
        std::string what(action);
        if (key) what += " " + Quoted(*key);
        Log::Error("Preference store " + Quoted(path_.string()) + ": cannot " + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqlitePrefsStore::Exec(const char* sql, std::string_view action) {
    if (SqliteExec(db_, sql)) return true;
    Log::Error("Preference store " + Quoted(path_.string()) + ": cannot " + std::string(action) + ": " +
               sqlite3_errmsg(db_));
    return false;
}

bool SqlitePrefsStore::BeginTransaction() {
    cache_.BeginTransaction();
    if (depth_++ > 0) return !failed_;
    FinishWrites();  // what went before is on disk first
    failed_ = false;
    // IMMEDIATE takes the write lock now, so a busy file fails here rather than half-way.
    if (!Exec("BEGIN IMMEDIATE", "begin a transaction")) failed_ = true;
    return !failed_;
}

bool SqlitePrefsStore::CommitTransaction() {
    if (depth_ == 0) return false;
    if (--depth_ > 0) {
        cache_.CommitTransaction();
        return !failed_;
    }
    if (background_) {
        const bool kept = !failed_;
        EndBackground(kept);
        return kept;
    }
    bool kept = !failed_ && Exec("COMMIT", "commit a transaction");
    EndTransaction(kept);
    return kept;
}

void SqlitePrefsStore::RollbackTransaction() {
    if (depth_ == 0) return;
    failed_ = true;
    if (--depth_ > 0) {
        cache_.RollbackTransaction();
        return;
    }
    if (background_) EndBackground(false);
    else EndTransaction(false);
}

void SqlitePrefsStore::EndTransaction(bool keep) {
    if (!keep) {
        // A BEGIN that failed, or an error that made SQLite roll back already, leaves no
        // transaction open to roll back.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", "roll back a transaction");
        cache_.RollbackTransaction();
    } else {
        cache_.CommitTransaction();
    }
    failed_ = false;
    if (backupAfterCommit_) {
        backupAfterCommit_ = false;
        Backup();
    }
}

bool SqlitePrefsStore::Backup() {
    if (depth_ > 0) {
        backupAfterCommit_ = true;
        return true;
    }
    FinishWrites();  // the copy holds them
    bool fine = true;
    if (!backup_) backup_ = std::make_unique<SqliteBackupWorker>(path_, PrefsBackupPath(path_));
    else fine = ReportBackupFailure(backup_->TakeFailure());
    backup_->Request();
    return fine;
}

// Nothing touches the disk until the commit; the cache keeps the transaction's values apart
// as for any transaction.
bool SqlitePrefsStore::BeginBackgroundTransaction() {
    if (depth_ > 0) return BeginTransaction();
    cache_.BeginTransaction();
    depth_ = 1;
    failed_ = false;
    background_ = true;
    batch_.clear();
    return true;
}

bool SqlitePrefsStore::Defer(std::string_view key, std::optional<PrefsValue> value) {
    batch_.push_back({std::string(key), value});
    if (!value) return cache_.DeleteKey(key);
    if (const auto* number = std::get_if<int32_t>(&*value)) return cache_.SetInt(key, *number);
    return cache_.SetString(key, std::get<std::string>(*value));
}

void SqlitePrefsStore::EndBackground(bool keep) {
    background_ = false;
    failed_ = false;
    if (keep) {
        cache_.CommitTransaction();
        if (!batch_.empty()) {
            if (!writer_) writer_ = std::make_unique<SqliteWriteWorker>(path_, busyTimeout_);
            writer_->Hand(std::move(batch_));
        }
    } else {
        cache_.RollbackTransaction();
    }
    batch_.clear();
    if (backupAfterCommit_) {
        backupAfterCommit_ = false;
        Backup();
    }
}

bool SqlitePrefsStore::FinishWrites() { return !writer_ || Report(writer_->Wait()); }

void SqlitePrefsStore::ReportLateFailures() {
    // Not inside a transaction: its keys are the cache's to keep apart until it ends.
    if (writer_ && depth_ == 0 && writer_->Failed()) Report(writer_->TakeFailures());
}

bool SqlitePrefsStore::Report(const std::vector<SqliteWriteWorker::Failure>& failures) {
    for (const SqliteWriteWorker::Failure& f : failures) {
        std::string keys;
        for (const SqliteWriteWorker::Write& w : f.batch) keys += (keys.empty() ? "" : ", ") + Quoted(w.key);
        Log::Error("Preference store " + Quoted(path_.string()) + ": cannot save keys " + keys + ": " + f.problem);
        for (const SqliteWriteWorker::Write& w : f.batch) Reload(w.key);
    }
    return failures.empty();
}

// After a failed background write: the key reads what the disk holds (its value before the
// batch, unless the disk cannot be read either, and then the value the game set stays).
void SqlitePrefsStore::Reload(std::string_view key) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr) != SQLITE_OK) return;
    BindText(row, 1, key);
    const int rc = sqlite3_step(row);
    if (rc == SQLITE_DONE) cache_.DeleteKey(key);
    else if (rc == SQLITE_ROW && sqlite3_column_type(row, 0) == SQLITE_INTEGER)
        cache_.SetInt(key, static_cast<int32_t>(sqlite3_column_int64(row, 0)));
    else if (rc == SQLITE_ROW && sqlite3_column_type(row, 0) == SQLITE_TEXT)
        cache_.SetString(key, ColumnText(row, 0));
    sqlite3_finalize(row);
}

bool SqlitePrefsStore::FinishBackup() { return !backup_ || ReportBackupFailure(backup_->Wait()); }

bool SqlitePrefsStore::ReportBackupFailure(const std::string& problem) {
    if (problem.empty()) return true;
    Log::Error("Preference store " + Quoted(path_.string()) + ": cannot refresh its last-good copy " +
               Quoted(PrefsBackupPath(path_).string()) + ": " + problem);
    return false;
}

}  // namespace bulwark
