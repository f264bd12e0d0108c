/*
 * Keeps preferences in a map and makes nested transactions undoable by saving old values instead
 * of copying the map. Setters and deletes call Remember before they change a key, and the
 * outermost commit or rollback drops those values or puts them back. Outside a transaction changes
 * are final at once.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {

const PrefsValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int32_t MemoryPrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    // A key that holds the other type gives the default, as an absent one does.
    if (const auto* number = value ? std::get_if<int32_t>(value) : nullptr) return *number;
    return defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Find(key);
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
    return std::string(defaultValue);
}

bool MemoryPrefsStore::SetInt(std::string_view key, int32_t value) {
    Remember(key);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    Remember(key);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
    return true;
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    Remember(key);
    values_.erase(it);
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    for (const auto& entry : values_) Remember(entry.first);
    values_.clear();
    return true;
}

bool MemoryPrefsStore::BeginTransaction() {
    if (depth_++ == 0) {
        failed_ = false;
        before_.clear();
    }
    return true;
}

bool MemoryPrefsStore::CommitTransaction() {
    if (depth_ == 0) return false;
    // An inner commit settles nothing: it just reports whether a rollback has already doomed the
    // outer transaction.
    if (--depth_ > 0) return !failed_;
    if (failed_) {
        Undo();
        return false;
    }
    before_.clear();
    return true;
}

void MemoryPrefsStore::RollbackTransaction() {
    if (depth_ == 0) return;
    // An inner rollback restores nothing yet, but makes the outermost commit undo the whole
    // transaction, later writes included.
    failed_ = true;
    if (--depth_ == 0) Undo();
}

void MemoryPrefsStore::Remember(std::string_view key) {
    // The first saved value wins: after 1 is set to 2 and then 3, Undo brings back 1.
    if (depth_ == 0 || before_.find(key) != before_.end()) return;
    const PrefsValue* current = Find(key);
    // An empty optional marks a key that was absent, which Undo must erase.
    before_.emplace(std::string(key), current ? std::optional<PrefsValue>(*current) : std::nullopt);
}

void MemoryPrefsStore::Undo() {
    for (auto& [key, value] : before_) {
        if (value)
            values_.insert_or_assign(key, std::move(*value));
        else
            values_.erase(key);
    }
    before_.clear();
}

}  // namespace bulwark
