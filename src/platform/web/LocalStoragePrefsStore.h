#pragma once

#include <memory>
#include <string>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsStore.h"

namespace bulwark {

struct GamePrefsOpenResult;

// Preferences in the browser's local storage (web/src/prefs.js): loaded once into memory when
// opened, every write straight through. A write the browser refuses (storage full, or taken
// away) is a failed write: the old value stays, in memory and in storage.
class LocalStoragePrefsStore final : public PrefsStore {
public:
    // Opens the page's storage. Refused when the browser keeps no storage for the page, or when
    // an entry is not one this game wrote (named in the error); nothing is changed then.
    static GamePrefsOpenResult Open();

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool SetInt(std::string_view key, int32_t value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    // Why the last write failed.
    static std::string LastError();

private:
    LocalStoragePrefsStore() = default;
    bool Write(std::string_view key, const std::string& stored);

    MemoryPrefsStore cache_;
};

}  // namespace bulwark
