/*
 * Opens the player's store and, when its file is damaged, first puts the last good copy in its
 * place. OpenPlayerStore acts on the verdict of CheckPrefsFile: a damaged store is renamed aside
 * with its side files, then the backup is checked and copied to the store's path. What happened
 * reaches the caller as a notice beside the opened store, or as an error when recovery stops.
 */
#include "platform/prefs/PrefsRecovery.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsCopy.h"
#include "platform/prefs/PrefsFileCheck.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return path.string() + std::string(suffix); }

// The side names count too: KeepDamaged renames onto them, and a rename would silently replace a
// file already there.
bool Taken(const fs::path& name) {
    std::error_code ignored;
    if (fs::exists(name, ignored)) return true;
    for (const char* side : kSideFiles)
        if (fs::exists(WithSuffix(name, side), ignored)) return true;
    return false;
}


// Renames the damaged store and its side files: SQLite must not lay the damaged store's -wal
// over the copy restored in its place. A rename keeps every byte.
std::string KeepDamaged(const fs::path& store, const fs::path& kept) {
    std::error_code error;
    // The store goes first, so a failure here leaves it and its side files together under their
    // old names.
    fs::rename(store, kept, error);
    if (error) return "cannot move it aside to " + Quoted(kept) + ": " + error.message();
    for (const char* side : kSideFiles) {
        const fs::path from = WithSuffix(store, side);
        // A store may have no side files, and that is no failure.
        if (!fs::exists(from, error)) continue;
        fs::rename(from, WithSuffix(kept, side), error);
        if (error) {
            std::error_code ignored;
            std::string why = "cannot move " + Quoted(from) + " aside: " + error.message();
            fs::rename(kept, store, ignored);  // put the store back with the side file it belongs to
            return why;
        }
    }
    SyncFolder(store.parent_path());
    return "";
}

// The copy's age in words for the notice, or nothing when its time cannot be read, so the sentence
// still reads well.
std::string CopyTime(const fs::path& copy) {
    std::error_code error;
    auto written = fs::last_write_time(copy, error);
    if (error) return "";
    // The file clock and the system clock may count from different epochs, so the time is carried
    // over as a distance from now: a copy written 60 seconds ago gives -60 s, added to the system
    // clock's present.
    auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, " (written %Y-%m-%d %H:%M:%S UTC)", &utc);
    return text;
}

// The notice is passed on even if the open fails, so the caller still learns what was done to the
// files.
PlayerStoreOpen OpenStore(const fs::path& path, std::string notice) {
    PrefsOpenResult opened = SqlitePrefsStore::Open(path);
    PlayerStoreOpen result;
    result.store = std::move(opened.store);
    result.error = std::move(opened.error);
    result.notice = std::move(notice);
    return result;
}

}  // namespace

std::string UtcFileStamp(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// With label ".corrupt-" and a stamp S, the names tried are store.corrupt-S, then
// store.corrupt-S-2, then -3, until one is free. Damage found twice within a second thus keeps
// both files.
fs::path UnusedStampedName(const fs::path& store, std::string_view label, std::chrono::system_clock::time_point now) {
    const fs::path base = WithSuffix(store, std::string(label) + UtcFileStamp(now));
    fs::path name = base;
    for (int n = 2; Taken(name); ++n) name = WithSuffix(base, "-" + std::to_string(n));
    return name;
}

PlayerStoreOpen OpenPlayerStore(const fs::path& dataDirectory, std::chrono::system_clock::time_point now) {
    const fs::path path = dataDirectory / PREFS_FILE_NAME;
    PrefsFileVerdict verdict = CheckPrefsFile(path);
    // Only a damaged store is moved aside; one that is merely locked or belongs to another program
    // stays where it is.
    if (verdict.state != PrefsFileState::Damaged) return OpenStore(path, "");

    const std::string damaged = "The preference store " + Quoted(path) + " is damaged (" + verdict.problem + ")";
    const fs::path kept = UnusedStampedName(path, ".corrupt-", now);
    if (std::string problem = KeepDamaged(path, kept); !problem.empty()) {
        PlayerStoreOpen result;
        result.error = damaged + " and " + problem + "; nothing was changed";
        return result;
    }
    const fs::path copy = PrefsBackupPath(path);
    const std::string copyProblem = CheckPrefsCopy(copy);
    // The damaged file has already left this path, so the open finds no store there and begins a
    // new one.
    if (!copyProblem.empty())
        return OpenStore(path, damaged + ". It is kept as " + Quoted(kept) + ". There is no good copy to restore (" +
                                   Quoted(copy) + ": " + copyProblem + "), so a fresh store was started.");
    // The backup is copied, not renamed, so it remains as the last good copy after the restore. On
    // failure no store is opened here, and the error names both files.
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
