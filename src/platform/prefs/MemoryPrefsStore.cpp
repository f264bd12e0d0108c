#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {

const PrefsValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int32_t MemoryPrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    if (const auto* number = value ? std::get_if<int32_t>(value) : nullptr) return *number;
    return defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Find(key);
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
    return std::string(defaultValue);
}

bool MemoryPrefsStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
    return true;
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    values_.clear();
    return true;
}

}  // namespace bulwark
