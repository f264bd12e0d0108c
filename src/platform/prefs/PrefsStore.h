#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bulwark {

// A stored value: a key holds either kind.
using PrefsValue = std::variant<int32_t, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// Where PlayerPrefs keeps its values. Desktop builds use SQLite; a browser build can supply
// another backend. A key holds either an int or a text value: reading it as the other kind
// gives the default, and writing it as the other kind replaces it.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    // Every stored key and its value, in key order (what a save file carries).
    virtual const PrefsValues& Values() const = 0;

    // Writers return whether the change is now stored; a store that fails keeps the old value.
    virtual bool SetInt(std::string_view key, int32_t value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Writes that belong together (the castle's buildings, a purchase's coins and item level):
    // made between BeginTransaction and CommitTransaction, they are stored all at once or not
    // at all. Reads see them at once. Nested transactions join the outermost one; rolling
    // back an inner one makes the outermost fail. CommitTransaction returns false when nothing
    // of the transaction was kept (every value is back as it was).
    // A backend without transactions of its own keeps these defaults: each write is stored at
    // once, and a rollback cannot take them back.
    virtual bool BeginTransaction() { return true; }
    // A transaction whose writes may reach the disk after CommitTransaction returns, so that
    // the frame that saves does not wait for the disk (a building's fall saving the castle).
    // Reads see them at once; every later write of the store, and its closing, come after
    // them; a failure is reported in the log, and the failed keys read what the disk holds
    // again. CommitTransaction then answers whether the writes are on their way. Inside
    // another transaction it joins that one. A store without such a writer keeps this default:
    // an ordinary transaction.
    virtual bool BeginBackgroundTransaction() { return BeginTransaction(); }
    // Logs the failures of background writes finished since the last call (without waiting
    // for any); the engine calls it once a frame.
    virtual void ReportLateFailures() {}
    virtual bool CommitTransaction() { return true; }
    virtual void RollbackTransaction() {}

    // Refreshes the last-good copy of the store, at a quiet moment of play (a wave's end, a
    // level's end, a shop closing). It may finish after the call returns; a copy that fails is
    // reported in the log. False when no copy is on its way. A store with no file to protect
    // has nothing to copy.
    virtual bool Backup() { return true; }
};

}  // namespace bulwark
