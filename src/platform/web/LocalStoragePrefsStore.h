#pragma once

#include <memory>
#include <string>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsStore.h"

namespace bulwark {

struct GamePrefsOpenResult;

// Preferences in the browser's local storage (web/src/prefs.js): loaded once into memory when
// opened, every write straight through. A write the browser refuses (storage full, or taken
// away) is a failed write: the old value stays, in memory and in storage. A transaction's
// writes are kept in memory until it commits, then stored together through a journal entry;
// Backup keeps a last-good copy in the same storage, which a start that finds the entries
// damaged puts back (keeping the damaged ones aside).
class LocalStoragePrefsStore final : public PrefsStore {
public:
    // Opens the page's storage. Refused when the browser keeps no storage for the page. Damaged
    // entries are kept aside and the last-good copy restored (or a fresh start made), which the
    // result's notice tells the player.
    static GamePrefsOpenResult Open();

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    const PrefsValues& Values() const override { return cache_.Values(); }

    bool SetInt(std::string_view key, int32_t value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool BeginTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;
    bool Backup() override { return BackupNow(); }
    // The copy, made at once; false (and logged) when the browser refused it.
    bool BackupNow();

    // Why the last write failed.
    static std::string LastError();

private:
    LocalStoragePrefsStore() = default;
    // Reads every entry; false (with the damaged entry named) if one is not a saved value.
    bool Load(std::string& error);
    bool Write(char op, std::string_view key, const std::string& stored);

    MemoryPrefsStore cache_;
    int depth_ = 0;                 // open transactions
    bool doomed_ = false;           // an inner transaction rolled back
    std::string pending_;           // the open transaction's writes, packed for prefs.js
    MemoryPrefsStore before_;       // the values as the transaction found them
};

}  // namespace bulwark
