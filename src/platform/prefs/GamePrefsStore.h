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
    std::string notice;  // what recovery did at start, to be shown to the player; "" when nothing

    explicit operator bool() const { return store != nullptr; }
};

GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path& dataDirectory);

}  // namespace bulwark
