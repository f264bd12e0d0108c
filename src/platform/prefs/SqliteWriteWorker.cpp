/*
 * Moves preference writes off the calling thread. Hand queues a batch under the mutex and wakes
 * Loop, which takes batches from the front and passes each to WriteOnce with the mutex released.
 * The connection and its two prepared statements are opened by the first write and reused after
 * that. A batch that fails is kept with its message until Wait or TakeFailures collects it, and
 * the worker goes on to the next one.
 */
#include "platform/prefs/SqliteWriteWorker.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

SqliteWriteWorker::SqliteWriteWorker(std::filesystem::path store, std::chrono::milliseconds busyTimeout)
    : store_(std::move(store)), busyTimeout_(busyTimeout) {}

SqliteWriteWorker::~SqliteWriteWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // The handles may be closed here only because the worker has been joined. Statements go first,
    // since sqlite3_close refuses a connection that still has some; null handles are ignored.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

void SqliteWriteWorker::Hand(Batch batch) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(batch));
        // The thread starts with the first batch, so a worker that is never handed one has no
        // thread to join.
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_all();
}

bool SqliteWriteWorker::Pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_ || !queue_.empty();
}

std::vector<SqliteWriteWorker::Failure> SqliteWriteWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last batch has left it while it is still being written,
    // which busy_ covers.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    failed_.store(false, std::memory_order_release);
    return std::exchange(failures_, {});
}

std::vector<SqliteWriteWorker::Failure> SqliteWriteWorker::TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    failed_.store(false, std::memory_order_release);
    return std::exchange(failures_, {});
}

// A stop with batches still in line writes them first: the last one is usually the game's exit.
void SqliteWriteWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        // Reached with an empty queue only when stopping; while batches remain, the loop goes on
        // despite stopping_.
        if (queue_.empty()) return;
        Batch batch = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Released for the write, so Hand and Pending never wait for the disk.
        lock.unlock();
        std::string problem = WriteOnce(batch);
        lock.lock();
        busy_ = false;
        if (!problem.empty()) {
            failures_.push_back({std::move(problem), std::move(batch)});
            failed_.store(true, std::memory_order_release);
        }
        if (queue_.empty()) idle_.notify_all();
    }
}

std::string SqliteWriteWorker::Open() {
    if (db_) return "";
    int rc = sqlite3_open_v2(store_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // Without one, only the code can be explained.
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return why;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // As durable as the store's own writes (the file is in WAL already).
    const char* upsert = "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    if (!SqliteExec(db_, "PRAGMA synchronous = NORMAL") ||
        sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) !=
            SQLITE_OK) {
        // Copied before the cleanup, because the message belongs to the connection. With db_ null
        // again, the next batch retries the open.
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(delete_);
        upsert_ = delete_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        return why;
    }
    return "";
}

std::string SqliteWriteWorker::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    // The bindings point into the batch's strings, so none may stay behind once the batch is gone.
    sqlite3_clear_bindings(statement);
    return why;
}

std::string SqliteWriteWorker::WriteOnce(const Batch& batch) {
    if (std::string why = Open(); !why.empty()) return why;
    // Takes the write lock at once, waiting up to the busy timeout, instead of at the first write
    // inside the transaction.
    if (!SqliteExec(db_, "BEGIN IMMEDIATE")) return sqlite3_errmsg(db_);
    std::string why;
    for (const Write& w : batch) {
        const std::string& key = w.key;
        sqlite3_stmt* statement = w.value ? upsert_ : delete_;
        sqlite3_bind_text64(statement, 1, key.c_str(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (w.value) {
            if (const auto* number = std::get_if<int32_t>(&*w.value)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(*w.value);
                sqlite3_bind_text64(statement, 2, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        why = Step(statement);
        if (!why.empty()) break;
    }
    if (why.empty() && !SqliteExec(db_, "COMMIT")) why = sqlite3_errmsg(db_);
    // Some errors make SQLite roll back by itself, which turns autocommit on again; ROLLBACK is
    // sent only while the transaction is still open.
    if (!why.empty() && !sqlite3_get_autocommit(db_)) SqliteExec(db_, "ROLLBACK");
    return why;
}

}  // namespace bulwark
