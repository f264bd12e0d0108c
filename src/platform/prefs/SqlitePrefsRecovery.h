#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark {

// The player's store, opened at start from the data directory.
struct PlayerStoreOpen {
    std::unique_ptr<SqlitePrefsStore> store;
    std::string error;   // the store cannot be used and the game must not start
    std::string notice;  // what recovery did, to be shown to the player; "" when nothing happened

    explicit operator bool() const { return store != nullptr; }
};

// Opens the data directory's store. When it is ours (it carries the store's mark) but fails
// its check, it is kept byte for byte as prefs.sqlite3.corrupt-<UTC time> (with its -wal and
// -shm, never over an earlier one), the last-good copy is restored (or, without a good copy,
// a fresh store is started) and the notice says so, naming both files. A file that is not a
// preference store is refused and left untouched. Stale -wal/-shm files of a sound store are
// left to SQLite's own recovery.
PlayerStoreOpen OpenPlayerStore(const std::filesystem::path& dataDirectory,
                                std::chrono::system_clock::time_point now = std::chrono::system_clock::now());


}  // namespace bulwark
