#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// The store the game keeps its progress in: a SQLite file in the data directory on the
// desktop, the browser's local storage in the browser build.
struct GamePrefsOpenResult {
    std::unique_ptr<PrefsStore> store;
    std::string error;   // what is wrong, naming the file or the storage, when store is null
    std::string notice;  // what was done to open it (a damaged store recovered), for the player

    explicit operator bool() const { return store != nullptr; }
};

// On the desktop a damaged store of ours is recovered from its last-good copy (see
// OpenPlayerStore), and the notice says so.
GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path& dataDirectory);

}  // namespace bulwark
