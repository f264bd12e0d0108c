#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bulwark {

// Writes batches of keys into a store's file on a thread of its own, each batch in one
// transaction of a connection of its own, in the order they were handed over: the frame that
// saves does not wait for the lock, the write and the journal. Nothing here logs (the log
// belongs to the main thread): failures are handed back with the batch that failed.
class SqliteWriteWorker {
public:
    struct Write {
        std::string key;
        std::optional<PrefsValue> value;  // none: the key is deleted
    };
    using Batch = std::vector<Write>;
    struct Failure {
        std::string problem;
        Batch batch;
    };

    SqliteWriteWorker(std::filesystem::path store, std::chrono::milliseconds busyTimeout);
    // Writes every batch handed over, then stops.
    ~SqliteWriteWorker();
    SqliteWriteWorker(const SqliteWriteWorker&) = delete;
    SqliteWriteWorker& operator=(const SqliteWriteWorker&) = delete;

    void Hand(Batch batch);
    // Whether a batch handed over is not written yet.
    bool Pending();
    // Waits until every batch handed over is written; the failures since the last call.
    std::vector<Failure> Wait();
    // Whether a failure waits to be taken; cheap enough for every frame.
    bool Failed() const { return failed_.load(std::memory_order_acquire); }
    // The failures since the last call, without waiting for the batches still being written.
    std::vector<Failure> TakeFailures();

private:
    void Loop();
    std::string WriteOnce(const Batch& batch);
    std::string Open();
    std::string Step(sqlite3_stmt* statement);

    const std::filesystem::path store_;
    const std::chrono::milliseconds busyTimeout_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Batch> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<Failure> failures_;
    std::atomic<bool> failed_{false};
    std::thread thread_;
    // Used on the worker thread only.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace bulwark
