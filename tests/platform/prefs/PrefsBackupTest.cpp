#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

class PrefsBackup : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        store = std::move(opened.store);
        store->SetInt("wallet", 500);
        store->SetString("vibration_state", "False");
    }

    // What the copy holds, read as a store of its own (from a scratch copy of its bytes).
    int32_t CopiedWallet() {
        const fs::path scratch = dir / "scratch" / "prefs.sqlite3";
        fs::create_directories(scratch.parent_path());
        WriteBytes(scratch, ReadBytes(copy));
        auto opened = SqlitePrefsStore::Open(scratch);
        EXPECT_TRUE(opened) << opened.error;
        int32_t wallet = opened ? opened.store->GetInt("wallet", -1) : -1;
        opened.store.reset();
        fs::remove_all(scratch.parent_path());
        return wallet;
    }

    TempDir dir;
    fs::path path = dir / "prefs.sqlite3";
    fs::path copy = PrefsBackupPath(path);
    std::unique_ptr<SqlitePrefsStore> store;
};

TEST_F(PrefsBackup, WritesACheckedSingleFileCopyOfTheCommittedValues) {
    store->Backup();
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_EQ(copy, dir / "prefs.sqlite3.backup");
    EXPECT_EQ(CheckPrefsCopy(copy), "");
    EXPECT_FALSE(fs::exists(copy.string() + "-wal"));
    EXPECT_FALSE(fs::exists(copy.string() + ".tmp"));
    EXPECT_EQ(CopiedWallet(), 500);

    store->SetInt("wallet", 700);
    EXPECT_EQ(CopiedWallet(), 500) << "the copy changes only when asked";
    store->Backup();
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_EQ(CopiedWallet(), 700);
}

// The copy is of a quiet moment: asked for in the middle of writes that belong together, it
// is written once they are committed, with all of them.
TEST_F(PrefsBackup, AskedForInsideATransactionItFollowsTheCommit) {
    PrefsTransaction purchase(store.get());
    store->SetInt("wallet", 100);
    store->Backup();
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_FALSE(fs::exists(copy));
    store->SetInt("bow_upgrade_times", 3);
    ASSERT_TRUE(purchase.Commit());
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_EQ(CopiedWallet(), 100);
}

TEST_F(PrefsBackup, AFailedCopyIsLoggedAndTheOldCopyKept) {
    store->Backup();
    ASSERT_TRUE(store->FinishBackup());
    const std::string old = ReadBytes(copy);
    // Something that is not ours where the temporary copy goes.
    fs::create_directories(copy.string() + ".tmp/keep");
    store->SetInt("wallet", 1);
    LogCapture log;
    store->Backup();
    EXPECT_FALSE(store->FinishBackup());
    EXPECT_TRUE(log.Contains(LogLevel::Error, copy.string()));
    EXPECT_EQ(ReadBytes(copy), old);
    EXPECT_TRUE(fs::exists(copy.string() + ".tmp/keep"));
}

// A kill while the copy was written leaves the temporary file behind; it is of no use.
TEST_F(PrefsBackup, ATemporaryCopyLeftByAKillIsReplaced) {
    WriteBytes(copy.string() + ".tmp", "half a copy");
    store->Backup();
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_FALSE(fs::exists(copy.string() + ".tmp"));
    EXPECT_EQ(CopiedWallet(), 500);
}

// The store's exit finishes a copy asked for just before it.
TEST_F(PrefsBackup, ClosingTheStoreFinishesTheCopyAskedFor) {
    store->Backup();
    store.reset();
    EXPECT_EQ(CheckPrefsCopy(copy), "");
    EXPECT_EQ(CopiedWallet(), 500);
}

TEST_F(PrefsBackup, ManyRequestsInARowEndWithACopyOfTheLast) {
    for (int i = 1; i <= 50; ++i) {
        store->SetInt("wallet", i);
        store->Backup();
    }
    ASSERT_TRUE(store->FinishBackup());
    EXPECT_EQ(CopiedWallet(), 50);
}

}  // namespace
}  // namespace bulwark
