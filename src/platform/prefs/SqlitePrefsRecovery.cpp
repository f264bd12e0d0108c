/*
 * Decides at start whether the store is opened as it stands or has to be replaced first. Only a
 * Damaged verdict leads to recovery; any other goes straight to the open, whose own check may
 * still refuse the file. Recovery moves the damaged files aside, checks the last-good copy,
 * restores it to the freed path and opens the result with a notice. A failed move or restore ends
 * in an error and no store.
 */
#include "platform/prefs/SqlitePrefsRecovery.h"

#include <system_error>
#include <utility>
#include <vector>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/SafeFile.h"
#include "platform/prefs/SqlitePrefsCopy.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return path.string() + std::string(suffix); }

// Renames the damaged store and its side files: SQLite must not lay the damaged store's -wal
// over the copy restored in its place. A rename keeps every byte.
std::string KeepDamaged(const fs::path& store, const fs::path& kept) {
    std::error_code error;
    fs::rename(store, kept, error);
    if (error) return "cannot move it aside to " + Quoted(kept) + ": " + error.message();
    // Suffixes moved so far, so that a later failure undoes just these.
    std::vector<const char*> moved;
    for (const char* side : kSideFiles) {
        const fs::path from = WithSuffix(store, side);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, WithSuffix(kept, side), error);
        if (error) {
            // Put everything back as it was: the store belongs with its side files.
            std::string why = "cannot move " + Quoted(from) + " aside: " + error.message();
            // A second error code, as `why` already holds the failure to report. If -shm cannot be
            // moved after -wal was, -wal goes back first, then the store.
            std::error_code ignored;
            for (const char* back : moved) fs::rename(WithSuffix(kept, back), WithSuffix(store, back), ignored);
            fs::rename(kept, store, ignored);
            return why;
        }
        moved.push_back(side);
    }
    SyncFolder(store.parent_path());
    return "";
}

std::string CopyTime(const fs::path& copy) {
    std::error_code error;
    // File times may count from another epoch than the system clock, so the file's age is taken on
    // its own clock and applied to system time: written ten minutes ago becomes the system's now
    // minus ten minutes.
    auto written = fs::last_write_time(copy, error);
    if (error) return "";
    return " (written " +
           UtcText(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
               written - fs::file_time_type::clock::now() + std::chrono::system_clock::now())) +
           ")";
}

// The notice is passed on even when the open fails, so the result can hold both an error and a
// notice.
PlayerStoreOpen OpenStore(const fs::path& path, std::string notice) {
    PrefsOpenResult opened = SqlitePrefsStore::Open(path);
    PlayerStoreOpen result;
    result.store = std::move(opened.store);
    result.error = std::move(opened.error);
    result.notice = std::move(notice);
    return result;
}

}  // namespace

PlayerStoreOpen OpenPlayerStore(const fs::path& dataDirectory, std::chrono::system_clock::time_point now) {
    const fs::path path = dataDirectory / PREFS_FILE_NAME;
    PrefsFileVerdict verdict = CheckPrefsFile(path);
    if (verdict.state != PrefsFileState::Damaged) return OpenStore(path, "");

    const std::string damaged = "The preference store " + Quoted(path) + " is damaged (" + verdict.problem + ")";
    // Chosen once, before the move, so the store and its side files share one stamped name.
    const fs::path kept = UnusedStampedName(path, ".corrupt-", now);
    if (std::string problem = KeepDamaged(path, kept); !problem.empty()) {
        PlayerStoreOpen result;
        result.error = damaged + " and " + problem + "; nothing was changed";
        return result;
    }
    const fs::path copy = PrefsBackupPath(path);
    const std::string copyProblem = CheckPrefsCopy(copy);
    // The damaged file has left `path` by now, so this open finds the place free and creates a new
    // store.
    if (!copyProblem.empty())
        return OpenStore(path, damaged + ". It is kept as " + Quoted(kept) + ". There is no good copy to restore (" +
                                   Quoted(copy) + ": " + copyProblem + "), so a fresh store was started.");
    // Copied, not renamed, so the last-good copy is still there if the restored store is damaged
    // later.
    if (std::string problem = CopyFileSafely(copy, path); !problem.empty()) {
        PlayerStoreOpen result;
        result.error = damaged + ". It is kept as " + Quoted(kept) + ", but its last good copy " + Quoted(copy) +
                       " cannot be restored: " + problem;
        return result;
    }
    return OpenStore(path, damaged + ". It is kept as " + Quoted(kept) + ", and the last good copy " + Quoted(copy) +
                               CopyTime(copy) + " was restored in its place.");
}

}  // namespace bulwark
