#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/PrefsStore.h"

namespace bulwark {

// Preferences kept in memory only: for code-built test scenes, and as the read cache of the
// disk-backed store.
class MemoryPrefsStore : public PrefsStore {
public:
    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool SetInt(std::string_view key, int32_t value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    bool BeginTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

    // The stored value, or null when the key is absent.
    const PrefsValue* Find(std::string_view key) const;
    std::size_t Count() const { return values_.size(); }
    const PrefsValues& Values() const override { return values_; }

private:
    // Keeps a key's value from before the transaction, the first time the transaction changes it.
    void Remember(std::string_view key);
    void Undo();

    PrefsValues values_;
    int depth_ = 0;
    bool failed_ = false;
    std::map<std::string, std::optional<PrefsValue>, std::less<>> before_;
};

}  // namespace bulwark
