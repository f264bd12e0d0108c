/*
 * Keeps preferences in the browser through calls into the page's script, with a copy in memory
 * that answers the reads. Open loads every entry into that copy, and tries a recovery if one
 * cannot be decoded. Outside a transaction a write goes to storage first and to the copy only if
 * that worked. Inside one, writes change the copy at once and are queued as packed bytes, which
 * the outermost commit sends in one call; if that fails, the copy goes back to its snapshot.
 */
#include "platform/web/LocalStoragePrefsStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/prefs/GamePrefsStore.h"

// clang-format off
EM_JS(int, bulwark_prefs_open, (), { return Module.bulwarkPrefs.open(); });
// Load releases the returned buffer with std::free, so the script has to allocate it with this
// module's malloc.
EM_JS(unsigned char*, bulwark_prefs_load, (int* size), { return Module.bulwarkPrefs.load(size); });
EM_JS(int, bulwark_prefs_set, (const char* key, int keyLen, const char* value, int valueLen), {
    return Module.bulwarkPrefs.set(key, keyLen, value, valueLen);
});
EM_JS(int, bulwark_prefs_remove, (const char* key, int keyLen), { return Module.bulwarkPrefs.remove(key, keyLen); });
EM_JS(int, bulwark_prefs_remove_all, (), { return Module.bulwarkPrefs.removeAll(); });
EM_JS(int, bulwark_prefs_commit, (const char* ops, int len), { return Module.bulwarkPrefs.commit(ops, len); });
EM_JS(int, bulwark_prefs_backup, (), { return Module.bulwarkPrefs.backup(); });
EM_JS(int, bulwark_prefs_recover, (char* out, int outLen), { return Module.bulwarkPrefs.recover(out, outLen); });
EM_JS(void, bulwark_prefs_error, (char* out, int outLen), { Module.bulwarkPrefs.error(out, outLen); });
// clang-format on

namespace bulwark {

namespace {

// A stored entry is "i" and a decimal int, or "s" and the text.
bool Decode(const std::string& stored, PrefsValue& value) {
    if (stored.empty()) return false;
    // A lone "s" is valid and means an empty string, whereas "i" needs at least one digit.
    if (stored[0] == 's') {
        value = stored.substr(1);
        return true;
    }
    if (stored[0] != 'i' || stored.size() < 2) return false;
    int32_t number = 0;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(stored.data() + 1, end, number);
    // The number must fill the rest of the entry and fit 32 bits, so "i12x" and "i99999999999" are
    // both refused.
    if (ec != std::errc() || ptr != end) return false;
    value = number;
    return true;
}

// For error messages only: control characters become '?' and keys over 80 bytes are cut, so a
// damaged key cannot garble the text.
std::string Printable(const std::string& key) {
    std::string out;
    for (char c : key.substr(0, 80)) out += (static_cast<unsigned char>(c) < 32) ? '?' : c;
    return key.size() > 80 ? out + "..." : out;
}

void PutString(std::string& out, std::string_view s) {
    const auto n = static_cast<uint32_t>(s.size());
    // The length goes lowest byte first, as Load's readString expects: 300 becomes 44, 1, 0, 0.
    const char len[4] = {char(n & 255), char(n >> 8 & 255), char(n >> 16 & 255), char(n >> 24 & 255)};
    out.append(len, 4);
    out.append(s);
}

}  // namespace

std::string LocalStoragePrefsStore::LastError() {
    char buffer[512] = {};
    bulwark_prefs_error(buffer, sizeof buffer);
    return buffer;
}

bool LocalStoragePrefsStore::Load(std::string& error) {
    // Open may call this a second time after a recovery, so entries from the failed attempt must
    // go first.
    cache_.DeleteAll();
    int size = 0;
    unsigned char* packed = bulwark_prefs_load(&size);
    auto readString = [&](int& at, std::string& out) {
        if (at + 4 > size) return false;
        const uint32_t len = packed[at] | packed[at + 1] << 8 | packed[at + 2] << 16 | uint32_t(packed[at + 3]) << 24;
        at += 4;
        // Compared with the bytes left rather than by adding to at, which a huge damaged length
        // could overflow.
        if (len > static_cast<uint32_t>(size - at)) return false;
        out.assign(reinterpret_cast<const char*>(packed + at), len);
        at += static_cast<int>(len);
        return true;
    };
    // error must be empty on entry, since it both stops the loop and decides the result. A size of
    // 0 loads nothing and succeeds.
    for (int at = 0; at < size && error.empty();) {
        std::string key, stored;
        PrefsValue value;
        if (!readString(at, key) || !readString(at, stored)) {
            error = "the browser's stored progress could not be read";
        } else if (!Decode(stored, value)) {
            error = "the entry bulwark." + Printable(key) + " is not a saved value";
        } else if (const auto* number = std::get_if<int32_t>(&value)) {
            cache_.SetInt(key, *number);
        } else {
            cache_.SetString(key, std::get<std::string>(value));
        }
    }
    std::free(packed);
    return error.empty();
}

GamePrefsOpenResult LocalStoragePrefsStore::Open() {
    GamePrefsOpenResult result;
    if (!bulwark_prefs_open()) {
        result.error = LastError();
        return result;
    }
    std::unique_ptr<LocalStoragePrefsStore> store(new LocalStoragePrefsStore());
    std::string damage;
    if (!store->Load(damage)) {
        char text[512] = {};
        const int recovered = bulwark_prefs_recover(text, sizeof text);
        std::string reload;
        // The second load runs only if the script reports a recovery. It gets its own error
        // string, because damage is already filled and would stop Load at once.
        if (recovered == 0 || !store->Load(reload)) {
            result.error = std::string(text) + " (" + damage + ")";
            return result;
        }
        result.notice = std::string(text) + " (" + damage + ")";
        Log::Warning("PlayerPrefs: " + result.notice);
    }
    result.store = std::move(store);
    return result;
}

int32_t LocalStoragePrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

std::string LocalStoragePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

// One write: straight to storage, or into the open transaction. op is 's', 'r' or 'a'.
bool LocalStoragePrefsStore::Write(char op, std::string_view key, const std::string& stored) {
    // Queued writes report success, so a refusal by the browser shows up only at the commit.
    // Setting "hp" to 5 queues 's', then length 2 and "hp", then length 2 and "i5".
    if (depth_ > 0) {
        pending_ += op;
        PutString(pending_, key);
        PutString(pending_, stored);
        return true;
    }
    const int keyLen = static_cast<int>(key.size());
    const bool ok = op == 's'   ? bulwark_prefs_set(key.data(), keyLen, stored.data(), static_cast<int>(stored.size()))
                    : op == 'r' ? bulwark_prefs_remove(key.data(), keyLen)
                                : bulwark_prefs_remove_all();
    if (!ok) Log::Error("PlayerPrefs: " + LastError());
    return ok;
}

bool LocalStoragePrefsStore::SetInt(std::string_view key, int32_t value) {
    // Storage comes before the copy, so a refused write leaves the old value readable.
    if (!Write('s', key, "i" + std::to_string(value))) return false;
    return cache_.SetInt(key, value);
}

bool LocalStoragePrefsStore::SetString(std::string_view key, std::string_view value) {
    std::string stored = "s";
    stored.append(value);
    if (!Write('s', key, stored)) return false;
    return cache_.SetString(key, value);
}

bool LocalStoragePrefsStore::DeleteKey(std::string_view key) {
    if (!Write('r', key, {})) return false;
    return cache_.DeleteKey(key);
}

bool LocalStoragePrefsStore::DeleteAll() {
    if (!Write('a', {}, {})) return false;
    return cache_.DeleteAll();
}

bool LocalStoragePrefsStore::BeginTransaction() {
    // Only the outermost call takes the snapshot; inner ones just count, and their writes join the
    // same queue.
    if (depth_++ == 0) {
        before_ = cache_;
        pending_.clear();
        doomed_ = false;
    }
    return true;
}

bool LocalStoragePrefsStore::CommitTransaction() {
    if (depth_ == 0) return false;
    // An inner commit stores nothing. It only tells whether the whole transaction can still
    // succeed.
    if (--depth_ > 0) return !doomed_;
    bool ok = !doomed_;
    // A transaction without writes succeeds without calling the browser.
    if (ok && !pending_.empty()) {
        ok = bulwark_prefs_commit(pending_.data(), static_cast<int>(pending_.size())) != 0;
        if (!ok) Log::Error("PlayerPrefs: " + LastError());
    }
    // The writes already changed the copy, so a doomed or refused transaction has to put the
    // snapshot back.
    if (!ok) cache_ = before_;
    pending_.clear();
    before_.DeleteAll();
    return ok;
}

void LocalStoragePrefsStore::RollbackTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // An inner rollback undoes nothing yet: its values stay readable until the outermost level
        // ends, which then restores the snapshot even if it asks to commit.
        doomed_ = true;
        return;
    }
    cache_ = before_;
    pending_.clear();
    before_.DeleteAll();
}

bool LocalStoragePrefsStore::BackupNow() {
    if (depth_ > 0) return false;  // a copy mid-transaction would not be a good one
    if (bulwark_prefs_backup()) return true;
    Log::Error("PlayerPrefs: " + LastError());
    return false;
}

GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path&) { return LocalStoragePrefsStore::Open(); }

}  // namespace bulwark
