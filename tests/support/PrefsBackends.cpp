/*
 * Supplies a memory and a SQLite preference store as factories, so one test can run against both.
 * Each call makes a new store, but SQLite calls on the same folder open the same file.
 */
#include "support/PrefsBackends.h"

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark::test {

std::vector<PrefsBackend> PrefsBackends() {
    return {
        PrefsBackend{"Memory", [](const TempDir&) -> std::unique_ptr<PrefsStore> { return std::make_unique<MemoryPrefsStore>(); }},
        PrefsBackend{"Sqlite",
                     [](const TempDir& dir) -> std::unique_ptr<PrefsStore> {
                         auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
                         EXPECT_TRUE(opened) << opened.error;
                         return std::move(opened.store);
                     }},
    };
}

}  // namespace bulwark::test
