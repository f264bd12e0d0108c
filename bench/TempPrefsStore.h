/*
 * Owns a private folder under the system's temp path and the preference database opened in it, for
 * as long as the object lives.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark::bench {

// The game's own SQLite preference store in a temp folder of its own, removed afterwards.
class TempPrefsStore {
public:
    TempPrefsStore() {
        // mkdtemp replaces the six X's in place with a unique suffix, so the pattern must be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bulwark-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        opened_ = SqlitePrefsStore::Open(folder_ / "prefs.sqlite3");
    }
    ~TempPrefsStore() {
        // Closes the database before its folder is deleted.
        opened_.store.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    TempPrefsStore(const TempPrefsStore&) = delete;
    TempPrefsStore& operator=(const TempPrefsStore&) = delete;

    SqlitePrefsStore* Get() { return opened_.store.get(); }
    const std::string& Error() const { return opened_.error; }

private:
    std::filesystem::path folder_;
    PrefsOpenResult opened_;
};

}  // namespace bulwark::bench
