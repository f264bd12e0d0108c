#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace bulwark {

// Writes the last-good copy of a store on a thread of its own, so the frame that asks for it
// does not wait for the copy, its check and the syncs. It reads the store through a
// connection of its own, which sees the store's last commit and nothing of a transaction
// still open. Requests made while a copy is being written are served by one more copy.
// Nothing here logs (the log belongs to the main thread): failures are handed back.
class SqliteBackupWorker {
public:
    SqliteBackupWorker(std::filesystem::path store, std::filesystem::path copy);
    // Finishes the copy asked for, if any, then stops.
    ~SqliteBackupWorker();
    SqliteBackupWorker(const SqliteBackupWorker&) = delete;
    SqliteBackupWorker& operator=(const SqliteBackupWorker&) = delete;

    void Request();
    // Waits until every copy asked for is written; returns the failure not yet handed back.
    std::string Wait();
    // The failure of a copy finished since the last call, once; "" when none failed.
    std::string TakeFailure();

private:
    void Loop();
    std::string CopyOnce();

    const std::filesystem::path store_;
    const std::filesystem::path copy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_;
    sqlite3* db_ = nullptr;  // used on the worker thread only
};

}  // namespace bulwark
