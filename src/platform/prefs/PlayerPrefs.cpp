#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bulwark {

namespace {

struct Installed {
    PrefsStore* store = nullptr;
    bool reportedMissing = false;
};

Installed& State() {
    static Installed state;
    return state;
}

}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) {
    State().store = store;
    State().reportedMissing = false;
}

// The current engine's store; without an engine, the one set here (tools that use the store alone).
PrefsStore* PlayerPrefs::Store() {
    if (const Engine* engine = Engine::CurrentOrNull()) return engine->GetPrefsStore();
    return State().store;
}

// Reported once until a store is installed, not on every call: a frame loop reading prefs would
// otherwise flood the log.
PrefsStore* PlayerPrefs::Current() {
    Installed& state = State();
    PrefsStore* store = Store();
    if (!store && !state.reportedMissing) {
        state.reportedMissing = true;
        Log::Error("PlayerPrefs: no preference store is installed; reads give defaults and writes are dropped");
    }
    if (store) state.reportedMissing = false;
    return store;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* store = Current();
    return store && store->HasKey(key);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    PrefsStore* store = Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (PrefsStore* store = Current()) store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* store = Current();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = Current()) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = Current()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefsStore* store = Current()) store->DeleteAll();
}

void PlayerPrefs::Backup() {
    if (PrefsStore* store = Current()) store->Backup();
}

}  // namespace bulwark
