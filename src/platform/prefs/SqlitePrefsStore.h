#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqliteBackupWorker.h"
#include "platform/prefs/SqliteWriteWorker.h"
#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bulwark {

struct PrefsOpenResult;

// Preferences in one SQLite file (WAL journal, every write its own committed transaction
// unless it is part of a larger one). Reads come from an in-memory copy that changes only
// after the disk write succeeded, so what the game reads is what the next launch will read.
// The file carries the store's mark (its application id), and a last-good copy of it is
// kept beside it (PrefsBackupPath) when Backup is called.
class SqlitePrefsStore : public PrefsStore {
public:
    // How long a write waits for another connection holding the file's write lock.
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{2000};

    // Opens the store at path, creating it (and its folder) when missing. A file that is not a
    // preference store, or is damaged, is refused and left exactly as it was.
    static PrefsOpenResult Open(const std::filesystem::path& path,
                                std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool SetInt(std::string_view key, int32_t value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    bool BeginTransaction() override;
    // Its writes go to the store's writer thread at the commit, through a connection of its own.
    bool BeginBackgroundTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

    // Starts writing the last-good copy (PrefsBackupPath) on the backup thread; asked for
    // during a transaction, it follows the commit. False when the copy asked for before this
    // one failed (logged); this one is on its way all the same.
    bool Backup() override;
    // Waits for the copy asked for to be written; false (and logged) when it failed.
    bool FinishBackup();
    // Waits for the background transactions' writes; false (and logged) when one failed, whose
    // keys then read again what the disk holds.
    bool FinishWrites();
    void ReportLateFailures() override;

    const std::filesystem::path& Path() const { return path_; }
    const PrefsValues& Values() const override { return cache_.Values(); }

private:
    SqlitePrefsStore(std::filesystem::path path, sqlite3* db);

    std::string Configure(std::chrono::milliseconds busyTimeout);
    std::string Mark();
    std::string Prepare();
    std::string Load();
    void LoadRow(sqlite3_stmt* row);
    bool Run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);
    bool Exec(const char* sql, std::string_view action);
    void EndTransaction(bool keep);
    bool ReportBackupFailure(const std::string& problem);
    bool Defer(std::string_view key, std::optional<PrefsValue> value);
    void EndBackground(bool keep);
    void Reload(std::string_view key);
    bool Report(const std::vector<SqliteWriteWorker::Failure>& failures);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPrefsStore cache_;
    int depth_ = 0;
    bool failed_ = false;          // a write or the begin of the open transaction failed
    bool backupAfterCommit_ = false;
    std::unique_ptr<SqliteBackupWorker> backup_;
    std::chrono::milliseconds busyTimeout_ = DEFAULT_BUSY_TIMEOUT;
    bool background_ = false;             // the open transaction is a background one
    SqliteWriteWorker::Batch batch_;      // its writes so far
    std::unique_ptr<SqliteWriteWorker> writer_;
};

// Either an open store, or a message naming the file and what is wrong with it.
struct PrefsOpenResult {
    std::unique_ptr<SqlitePrefsStore> store;
    std::string error;

    explicit operator bool() const { return store != nullptr; }
};

}  // namespace bulwark
