/*
 * Checks what the SQLite backend puts in its file, beyond the behaviour shared by all backends.
 * The usual path is to write through a store, close it, then look at the same path through a new
 * store or through a RawConnection, which shows the rows without the store in between. The
 * remaining tests keep the store open while a second connection reads or locks the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/prefs/TrickyKeys.h"
#include "support/RawConnection.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::RawConnection;

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> OpenStore(std::chrono::milliseconds busy = SqlitePrefsStore::DEFAULT_BUSY_TIMEOUT) {
        auto opened = SqlitePrefsStore::Open(path_, busy);
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }

    TempDir dir_;
    // Every store and raw connection of a test opens this one path. It is built from dir_, which
    // must therefore be declared first.
    std::filesystem::path path_ = dir_ / "prefs.sqlite3";
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = OpenStore();
        store->SetInt("wallet", 1250);
        store->SetInt("house0_health", -1);
        store->SetString("vibration_state", "False");
        store->SetString("empty_text", std::string_view());
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetString("changed", "first");
        // The change of kind must replace the text on disk: after reopening, the key reads as 2
        // and asking for text gives the default.
        store->SetInt("changed", 2);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("wallet", 0), 1250);
    EXPECT_EQ(store->GetInt("house0_health", 0), -1);
    EXPECT_EQ(store->GetString("vibration_state", ""), "False");
    EXPECT_EQ(store->GetString("empty_text", "d"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("changed", 0), 2);
    EXPECT_EQ(store->GetString("changed", "d"), "d");
}

TEST_F(SqlitePrefsStoreTest, DeleteAllIsKeptAfterReopen) {
    {
        auto store = OpenStore();
        store->SetInt("wallet", 5);
        store->SetString("wave_button_clicked", "True");
        store->DeleteAll();
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("wallet"));
    EXPECT_FALSE(store->HasKey("wave_button_clicked"));
}

TEST_F(SqlitePrefsStoreTest, TrickyKeysAreStoredVerbatimOnDisk) {
    const auto keys = TrickyKeys();
    {
        auto store = OpenStore();
        // Each value contains its own key, so a value that ended up under another key would be
        // noticed.
        for (const auto& key : keys) store->SetString(key, "v:" + key);
    }
    RawConnection raw(path_);
    auto kinds = raw.Kinds();
    // Together with the check for each key, this shows that no two keys were merged and no altered
    // one was added.
    EXPECT_EQ(kinds.size(), keys.size());
    for (const auto& key : keys) EXPECT_EQ(kinds.count(key), 1u) << "missing on disk: " << key.substr(0, 40);

    auto store = OpenStore();
    for (const auto& key : keys) EXPECT_EQ(store->GetString(key, "?"), "v:" + key);
}

TEST_F(SqlitePrefsStoreTest, IntsAndTextAreStoredAsTheirOwnKinds) {
    {
        auto store = OpenStore();
        store->SetInt("last_picked_weapon", 3);
        // SQLite turns such text into a number in a column with integer affinity. It must stay
        // text, or a reopened store could not tell it from an int.
        store->SetString("number_text", "3");
    }
    RawConnection raw(path_);
    auto kinds = raw.Kinds();
    EXPECT_EQ(kinds["last_picked_weapon"], "integer");
    EXPECT_EQ(kinds["number_text"], "text");
    EXPECT_EQ(raw.JournalMode(), "wal");
}

TEST_F(SqlitePrefsStoreTest, EachWriteIsVisibleToAnotherConnectionAtOnce) {
    auto store = OpenStore();
    store->SetInt("wallet", 77);
    // Opened while the store is still open, so the write must have been committed on its own and
    // not be waiting for the close.
    RawConnection raw(path_);
    EXPECT_EQ(raw.Kinds().count("wallet"), 1u);
}

TEST_F(SqlitePrefsStoreTest, ValuesOfForeignKindsAreReportedAndLeftOnDisk) {
    { OpenStore()->SetInt("wallet", 1); }
    {
        RawConnection raw(path_);
        // Neither value fits a kind the store handles: 0.5 is a real, and 9999999999 is beyond the
        // int32 maximum of 2147483647.
        ASSERT_TRUE(raw.Exec("INSERT INTO prefs (key, value) VALUES ('ratio', 0.5), ('huge', 9999999999)"));
    }
    // Must exist before the store is opened, because the warnings are logged during opening.
    LogCapture log;
    auto store = OpenStore();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ratio'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'huge'"));
    EXPECT_FALSE(store->HasKey("ratio"));
    // The default shows that the number is treated as missing; cut down to 32 bits it would have
    // read 1410065407.
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    EXPECT_EQ(store->GetInt("wallet", 0), 1);
    // Closed first, so the check also covers whatever closing might do to the odd rows.
    store.reset();
    EXPECT_EQ(RawConnection(path_).Kinds()["ratio"], "real");
}

// Another connection holding the write lock makes every write fail, as a full or read-only
// disk would: the failure is logged and the old value stays, on disk and in reads alike.
TEST_F(SqlitePrefsStoreTest, FailedWriteIsLoggedAndKeepsTheOldValue) {
    auto store = OpenStore(std::chrono::milliseconds(0));
    store->SetInt("wallet", 10);
    store->SetString("vibration_state", "True");

    RawConnection locker(path_);
    // Takes SQLite's write lock without changing anything. With the zero timeout above, each write
    // below fails at once.
    ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
    {
        LogCapture log;
        EXPECT_FALSE(store->SetInt("wallet", 20));
        EXPECT_FALSE(store->SetString("vibration_state", "False"));
        EXPECT_FALSE(store->DeleteKey("wallet"));
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_TRUE(log.Contains(LogLevel::Error, path_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'wallet'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
        // Four failed calls give four lines, one for each.
        EXPECT_EQ(log.Lines().size(), 4u);
    }
    EXPECT_EQ(store->GetInt("wallet", 0), 10);
    EXPECT_EQ(store->GetString("vibration_state", ""), "True");

    // Once the lock is released the same store can write again without being reopened.
    ASSERT_TRUE(locker.Exec("ROLLBACK"));
    EXPECT_TRUE(store->SetInt("wallet", 30));
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("wallet", 0), 30);
}

}  // namespace
}  // namespace bulwark
