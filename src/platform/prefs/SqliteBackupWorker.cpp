#include "platform/prefs/SqliteBackupWorker.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/SqlitePrefsCopy.h"

namespace bulwark {

namespace {
// A checkpoint of the game's own connection can hold the store's locks for a moment.
constexpr int kBusyMilliseconds = 2000;
}  // namespace

SqliteBackupWorker::SqliteBackupWorker(std::filesystem::path store, std::filesystem::path copy)
    : store_(std::move(store)), copy_(std::move(copy)) {}

SqliteBackupWorker::~SqliteBackupWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(db_);
}

void SqliteBackupWorker::Request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requested_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_all();
}

std::string SqliteBackupWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !requested_ && !busy_; });
    return std::exchange(failure_, std::string());
}

std::string SqliteBackupWorker::TakeFailure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failure_, std::string());
}

// A stop asked for while a copy is requested still writes that copy: the last request is
// usually the game's exit, and its copy is the one worth having.
void SqliteBackupWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (!requested_) return;
        requested_ = false;
        busy_ = true;
        lock.unlock();
        std::string problem = CopyOnce();
        lock.lock();
        busy_ = false;
        if (!problem.empty()) failure_ = problem;
        if (!requested_) idle_.notify_all();
    }
}

std::string SqliteBackupWorker::CopyOnce() {
    if (!db_) {
        int rc = sqlite3_open_v2(store_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            db_ = nullptr;
            return "cannot read the store for its copy: " + why;
        }
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
    }
    return WritePrefsCopy(db_, copy_);
}

}  // namespace bulwark
