#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bulwark {

// Where PlayerPrefs keeps its values. Desktop builds use SQLite; a browser build can supply
// another backend. A key holds either an int or a text value: reading it as the other kind
// gives the default, and writing it as the other kind replaces it.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // Writers return whether the change is now stored; a store that fails keeps the old value.
    virtual bool SetInt(std::string_view key, int32_t value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
};

}  // namespace bulwark
