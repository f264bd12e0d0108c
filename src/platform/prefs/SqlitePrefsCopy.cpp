/*
 * Builds the last-good copy in a temporary file and puts it in place only once it is complete. An
 * error text runs through the steps: while it is empty the next step goes ahead, and once set it
 * skips the rest, has the temporary file removed and is returned. The source connection stays open
 * and belongs to the caller.
 */
#include "platform/prefs/SqlitePrefsCopy.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/SafeFile.h"
#include "platform/prefs/SqliteQuery.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string BackUpInto(sqlite3* source, sqlite3* destination) {
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) return std::string("cannot start the copy: ") + sqlite3_errmsg(destination);
    // With -1 all pages are copied in one call, so any result but SQLITE_DONE, a busy source
    // included, is a failure.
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

std::string WritePrefsCopy(sqlite3* source, const fs::path& copy) {
    const fs::path temporary = TemporaryBeside(copy);
    RemoveTemporary(temporary);
    sqlite3* destination = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string problem = rc == SQLITE_OK ? BackUpInto(source, destination)
                                          : "cannot create '" + temporary.string() + "': " + sqlite3_errstr(rc);
    // Closed before the check, sync and rename; a failed open can leave a handle too, and closing
    // null does nothing.
    sqlite3_close(destination);
    if (problem.empty()) {
        if (std::string bad = CheckPrefsCopy(temporary); !bad.empty()) problem = "the new copy failed its check: " + bad;
    }
    if (problem.empty()) problem = SyncFile(temporary);
    if (problem.empty()) {
        std::error_code error;
        fs::rename(temporary, copy, error);
        if (error) problem = "cannot rename '" + temporary.string() + "' into place: " + error.message();
        else SyncFolder(copy.parent_path());
    }
    if (!problem.empty()) RemoveTemporary(temporary);
    return problem;
}

}  // namespace bulwark
