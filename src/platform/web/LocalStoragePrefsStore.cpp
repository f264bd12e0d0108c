#include "platform/web/LocalStoragePrefsStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/prefs/GamePrefsStore.h"

// clang-format off
EM_JS(int, bulwark_prefs_open, (), { return Module.bulwarkPrefs.open(); });
EM_JS(unsigned char*, bulwark_prefs_load, (int* size), { return Module.bulwarkPrefs.load(size); });
EM_JS(int, bulwark_prefs_set, (const char* key, int keyLen, const char* value, int valueLen), {
    return Module.bulwarkPrefs.set(key, keyLen, value, valueLen);
});
EM_JS(int, bulwark_prefs_remove, (const char* key, int keyLen), { return Module.bulwarkPrefs.remove(key, keyLen); });
EM_JS(int, bulwark_prefs_remove_all, (), { return Module.bulwarkPrefs.removeAll(); });
EM_JS(void, bulwark_prefs_error, (char* out, int outLen), { Module.bulwarkPrefs.error(out, outLen); });
// clang-format on

namespace bulwark {

namespace {

// A stored entry is "i" and a decimal int, or "s" and the text.
bool Decode(const std::string& stored, PrefsValue& value) {
    if (stored.empty()) return false;
    if (stored[0] == 's') {
        value = stored.substr(1);
        return true;
    }
    if (stored[0] != 'i' || stored.size() < 2) return false;
    int32_t number = 0;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(stored.data() + 1, end, number);
    if (ec != std::errc() || ptr != end) return false;
    value = number;
    return true;
}

std::string Printable(const std::string& key) {
    std::string out;
    for (char c : key.substr(0, 80)) out += (static_cast<unsigned char>(c) < 32) ? '?' : c;
    return key.size() > 80 ? out + "..." : out;
}

}  // namespace

std::string LocalStoragePrefsStore::LastError() {
    char buffer[512] = {};
    bulwark_prefs_error(buffer, sizeof buffer);
    return buffer;
}

GamePrefsOpenResult LocalStoragePrefsStore::Open() {
    GamePrefsOpenResult result;
    if (!bulwark_prefs_open()) {
        result.error = LastError();
        return result;
    }
    int size = 0;
    unsigned char* packed = bulwark_prefs_load(&size);
    std::unique_ptr<LocalStoragePrefsStore> store(new LocalStoragePrefsStore());
    auto readString = [&](int& at, std::string& out) {
        if (at + 4 > size) return false;
        const uint32_t len = packed[at] | packed[at + 1] << 8 | packed[at + 2] << 16 | uint32_t(packed[at + 3]) << 24;
        at += 4;
        if (len > static_cast<uint32_t>(size - at)) return false;
        out.assign(reinterpret_cast<const char*>(packed + at), len);
        at += static_cast<int>(len);
        return true;
    };
    for (int at = 0; at < size && result.error.empty();) {
        std::string key, stored;
        PrefsValue value;
        if (!readString(at, key) || !readString(at, stored)) {
            result.error = "the browser's stored progress could not be read";
        } else if (!Decode(stored, value)) {
            result.error = "the browser's stored progress is damaged: the entry bulwark." + Printable(key) +
                           " is not a saved value (left as it is)";
        } else if (const auto* number = std::get_if<int32_t>(&value)) {
            store->cache_.SetInt(key, *number);
        } else {
            store->cache_.SetString(key, std::get<std::string>(value));
        }
    }
    std::free(packed);
    if (result.error.empty()) result.store = std::move(store);
    return result;
}

int32_t LocalStoragePrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

std::string LocalStoragePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

bool LocalStoragePrefsStore::Write(std::string_view key, const std::string& stored) {
    if (bulwark_prefs_set(key.data(), static_cast<int>(key.size()), stored.data(), static_cast<int>(stored.size())))
        return true;
    Log::Error("PlayerPrefs: " + LastError());
    return false;
}

bool LocalStoragePrefsStore::SetInt(std::string_view key, int32_t value) {
    if (!Write(key, "i" + std::to_string(value))) return false;
    return cache_.SetInt(key, value);
}

bool LocalStoragePrefsStore::SetString(std::string_view key, std::string_view value) {
    std::string stored = "s";
    stored.append(value);
    if (!Write(key, stored)) return false;
    return cache_.SetString(key, value);
}

bool LocalStoragePrefsStore::DeleteKey(std::string_view key) {
    if (!bulwark_prefs_remove(key.data(), static_cast<int>(key.size()))) {
        Log::Error("PlayerPrefs: " + LastError());
        return false;
    }
    return cache_.DeleteKey(key);
}

bool LocalStoragePrefsStore::DeleteAll() {
    if (!bulwark_prefs_remove_all()) {
        Log::Error("PlayerPrefs: " + LastError());
        return false;
    }
    return cache_.DeleteAll();
}

GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path&) { return LocalStoragePrefsStore::Open(); }

}  // namespace bulwark
