#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// A session that writes many keys and is killed before the WAL is checkpointed: what it
// leaves on disk is copied to `crashed` while its connection is still open.
void KillSessionAfterWrites(const fs::path& live, const fs::path& crashed, int keys) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < keys; ++i) {
        std::string sql = "INSERT OR REPLACE INTO prefs VALUES ('item" + std::to_string(i) + "_picked_parts', " +
                          std::to_string(i) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    CopyStoreFiles(live, crashed);
    sqlite3_close(db);
}

// A kill during the checkpoint of a clean exit leaves a main file whose first pages are new
// and whose later pages live only in the -wal. SQLite reads that store as sound, and so must
// the check made before opening it.
TEST(PrefsFileCheck, StoreKilledDuringItsCheckpointOpensWithEveryValue) {
    TempDir dir;
    const fs::path live = dir / "live.sqlite3";
    const fs::path crashed = dir / "prefs.sqlite3";
    { ASSERT_TRUE(SqlitePrefsStore::Open(live).store->SetInt("wallet", 120)); }
    KillSessionAfterWrites(live, crashed, 400);
    CheckpointFirstPages(crashed, 1);

    auto opened = SqlitePrefsStore::Open(crashed);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("wallet", 0), 120);
    EXPECT_EQ(opened.store->GetInt("item0_picked_parts", -1), 0);
    EXPECT_EQ(opened.store->GetInt("item399_picked_parts", -1), 399);
}

// The marks recovery relies on are in the main file from the first launch on, not only in a
// -wal that a damaged store may have lost.
TEST(PrefsFileCheck, ANewStoresMainFileCarriesItsMarks) {
    TempDir dir;
    auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("wallet", 5);
    const std::string main = ReadBytes(dir / "prefs.sqlite3");
    ASSERT_GE(main.size(), 100u);
    EXPECT_EQ(main.substr(68, 4), "BLWK");
    EXPECT_NE(main.find(PREFS_TABLE_SQL), std::string::npos);
}

// A store made before stores carried the application id gets it on its next open.
TEST(PrefsFileCheck, AnUnmarkedStoreIsMarkedWhenOpened) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite3";
    { SqlitePrefsStore::Open(path).store->SetInt("wallet", 5); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA application_id = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(CheckPrefsFile(path).state, PrefsFileState::Sound);
    auto opened = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("wallet", 0), 5);
    opened.store.reset();
    EXPECT_EQ(ReadBytes(path).substr(68, 4), "BLWK");
}

}  // namespace
}  // namespace bulwark
