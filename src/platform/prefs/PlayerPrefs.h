#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// The game's persisted settings and progress. Forwards to the current engine's store
// (Engine::OpenPreferences, Engine::SetPrefsStore); with none it logs once and acts as an empty
// store that keeps nothing.
class PlayerPrefs {
public:
    // The store used while no engine runs (tools that read a store without an engine); an
    // engine's own store always comes first. nullptr uninstalls it.
    static void SetStore(PrefsStore* store);
    static PrefsStore* Store();

    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key) { return GetInt(key, 0); }
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key) { return GetString(key, ""); }
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is already on disk when it returns; kept for callers that flush.
    static void Save() {}
    // Refreshes the store's last-good copy. Call it at quiet moments of play: a wave's end, a
    // level's end, a shop closing. Writes that belong together use PrefsTransaction.
    static void Backup();

private:
    static PrefsStore* Current();
};

}  // namespace bulwark
