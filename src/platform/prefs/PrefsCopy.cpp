/*
 * Writes a SQLite store's copy, or a plain file, so that a reader of the target finds either the
 * old contents or the complete new ones. Each writer fills a temporary file beside the target and
 * passes it to MoveIntoPlace, which syncs it and renames it over the target. A database copy must
 * also pass CheckPrefsCopy before that rename. Problems come back as text, and an empty string
 * means success.
 */
#include "platform/prefs/PrefsCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string SyncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot open " + Quoted(path) + " to sync it: " + std::strerror(errno);
    int rc = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    int saved = errno;
    ::close(fd);
    return rc == 0 ? "" : "cannot sync " + Quoted(path) + ": " + std::strerror(saved);
}

// The same folder means the same file system in the ordinary case, and rename cannot cross file
// systems.
fs::path TemporaryBeside(const fs::path& target) { return target.string() + ".tmp"; }

// A temporary file left by a run killed half-way is ours and of no use: start over.
void RemoveTemporary(const fs::path& temporary) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fs::remove(temporary.string() + "-journal", ignored);
}

// The order matters: the data is synced before the rename, or a power loss could leave the
// target's name on incomplete contents. The folder is synced last, because the new name is
// recorded there.
std::string MoveIntoPlace(const fs::path& temporary, const fs::path& target) {
    if (std::string problem = SyncFile(temporary); !problem.empty()) return problem;
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) return "cannot rename " + Quoted(temporary) + " to " + Quoted(target) + ": " + error.message();
    SyncFolder(target.parent_path());
    return "";
}

std::string BackUpInto(sqlite3* source, sqlite3* destination) {
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) return std::string("cannot start the copy: ") + sqlite3_errmsg(destination);
    // -1 copies all remaining pages in one step, so SQLITE_DONE is the only result that means a
    // whole copy; a busy or locked source counts as failure.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return std::string("cannot copy the store: ") + sqlite3_errstr(rc);
    // The copy took the store's WAL flag with its header; make it a single self-contained file.
    auto mode = SqliteColumn(destination, "PRAGMA journal_mode = DELETE");
    if (!mode || mode->empty() || mode->front() != "delete")
        return std::string("cannot make the copy a single file: ") + sqlite3_errmsg(destination);
    return "";
}

}  // namespace

fs::path PrefsBackupPath(const fs::path& store) { return store.string() + ".backup"; }

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string WritePrefsCopy(sqlite3* source, const fs::path& copy) {
    const fs::path temporary = TemporaryBeside(copy);
    RemoveTemporary(temporary);
    sqlite3* destination = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string problem = rc == SQLITE_OK ? BackUpInto(source, destination)
                                          : "cannot create " + Quoted(temporary) + ": " + sqlite3_errstr(rc);
    // Closed whether or not the open succeeded, since SQLite can hand back a handle even on
    // failure. It must also come before the check and the rename, which work on the finished file
    // by its path.
    sqlite3_close(destination);
    if (problem.empty()) {
        // The existing copy is still untouched here, so a new copy that fails costs nothing.
        if (std::string bad = CheckPrefsCopy(temporary); !bad.empty()) problem = "the new copy failed its check: " + bad;
    }
    if (problem.empty()) problem = MoveIntoPlace(temporary, copy);
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

std::string CopyFileSafely(const fs::path& from, const fs::path& to) {
    const fs::path temporary = TemporaryBeside(to);
    RemoveTemporary(temporary);
    std::error_code error;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    std::string problem = error ? "cannot copy " + Quoted(from) + ": " + error.message() : MoveIntoPlace(temporary, to);
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

std::string WriteFileSafely(const fs::path& to, const std::string& bytes) {
    const fs::path temporary = TemporaryBeside(to);
    RemoveTemporary(temporary);
    std::string problem;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return "cannot create " + Quoted(temporary) + ": " + std::strerror(errno);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are written out; flushing here brings that
        // failure into the stream's state, where the next test sees it. The block then closes the
        // file before it is synced and renamed.
        file.flush();
        if (!file) problem = "cannot write " + Quoted(temporary);
    }
    if (problem.empty()) problem = MoveIntoPlace(temporary, to);
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

}  // namespace bulwark
