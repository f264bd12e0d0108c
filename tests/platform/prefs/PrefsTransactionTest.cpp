/*
 * Checks that grouped writes are kept or undone as one. A PrefsTransaction begins when
 * constructed, the writes then go through the store itself, and Commit keeps them while leaving
 * the scope without it takes them back. The contract suite runs this against each backend with
 * plain, nested and background transactions. The SQLite suite adds what ends up on disk, failing
 * and locked writes, and the order and late failures of background commits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/PrefsBackends.h"
#include "support/RawConnection.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::PrefsBackend;

// Writes that belong together, on every backend that keeps them together.
class PrefsTransactionContract : public ::testing::TestWithParam<PrefsBackend> {
protected:
    // These three values are the baseline that ExpectUntouched compares with, so the two must
    // change together.
    void SetUp() override {
        store_ = GetParam().make(dir_);
        ASSERT_NE(store_, nullptr);
        store_->SetInt("wallet", 100);
        store_->SetInt("sword_upgrade_times", 1);
        store_->SetString("vibration_state", "True");
    }

    void ExpectUntouched() {
        EXPECT_EQ(store_->GetInt("wallet", 0), 100);
        EXPECT_EQ(store_->GetInt("sword_upgrade_times", 0), 1);
        EXPECT_EQ(store_->GetString("vibration_state", ""), "True");
        // The baseline never sets this key, so its absence shows that undoing also removes keys
        // the transaction created.
        EXPECT_FALSE(store_->HasKey("sword_picked_parts"));
    }

    // Changes of every kind: a new key, an overwrite, a change of kind and a delete.
    void ChangeEverything() {
        store_->SetInt("wallet", 40);
        store_->SetInt("sword_upgrade_times", 2);
        // The baseline holds text here, so undoing must bring back the kind as well as the value.
        store_->SetInt("vibration_state", 0);
        store_->SetInt("sword_picked_parts", 3);
        // Deleting and setting the key again leaves it at 2, but gives the undo three changes of
        // one key to go back through before it reaches 1.
        store_->DeleteKey("sword_upgrade_times");
        store_->SetInt("sword_upgrade_times", 2);
    }

    void ExpectChanged() {
        EXPECT_EQ(store_->GetInt("wallet", 0), 40);
        EXPECT_EQ(store_->GetInt("sword_upgrade_times", 0), 2);
        // The default is -1 because the expected value is 0: a missing key would otherwise look
        // right.
        EXPECT_EQ(store_->GetInt("vibration_state", -1), 0);
        EXPECT_EQ(store_->GetInt("sword_picked_parts", 0), 3);
    }

    TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsTransactionContract, ReadsSeeTheWritesAtOnceAndCommitKeepsThem) {
    PrefsTransaction together(store_.get());
    ChangeEverything();
    ExpectChanged();
    EXPECT_TRUE(together.Commit());
    ExpectChanged();
}

TEST_P(PrefsTransactionContract, LeavingWithoutCommitTakesEveryChangeBack) {
    {
        PrefsTransaction together(store_.get());
        ChangeEverything();
        // Clears the store and then writes one key as another kind, so the undo has to rebuild
        // values that are no longer there.
        store_->DeleteAll();
        store_->SetString("wallet", "text now");
    }
    ExpectUntouched();
}

TEST_P(PrefsTransactionContract, AnInnerTransactionJoinsTheOuterOne) {
    {
        // The inner commit succeeds and its changes can be read, but the outer transaction has the
        // last word: it ends without a commit, and all of them go.
        PrefsTransaction outer(store_.get());
        {
            PrefsTransaction inner(store_.get());
            ChangeEverything();
            EXPECT_TRUE(inner.Commit());
        }
        ExpectChanged();
    }
    ExpectUntouched();
    {
        // The reverse case: an inner transaction left without a commit dooms the outer one. Its
        // later write of 9 is lost too, and its Commit returns false.
        PrefsTransaction outer(store_.get());
        { PrefsTransaction inner(store_.get()); store_->SetInt("wallet", 1); }  // rolled back
        store_->SetInt("sword_picked_parts", 9);
        EXPECT_FALSE(outer.Commit());
    }
    ExpectUntouched();
}

TEST_P(PrefsTransactionContract, PlayerPrefsWritesJoinATransactionOnItsStore) {
    PlayerPrefs::SetStore(store_.get());
    {
        // With no store given, the transaction works on the one PlayerPrefs was just handed.
        PrefsTransaction together;
        PlayerPrefs::SetInt("wallet", 40);
        PlayerPrefs::SetInt("sword_upgrade_times", 2);
    }
    ExpectUntouched();
    // PlayerPrefs is reached through static calls and outlives this test, so it must let go of the
    // store before the fixture destroys it.
    PlayerPrefs::SetStore(nullptr);
}

// A save written behind the frame reads and undoes like any other transaction, alone or nested
// either way.
TEST_P(PrefsTransactionContract, ABackgroundTransactionReadsAtOnceAndUndoesLikeAnyOther) {
    // A tag argument that selects the background kind of transaction.
    const PrefsTransaction::Background background;
    {
        PrefsTransaction dropped(background, store_.get());
        ChangeEverything();
        ExpectChanged();
    }
    ExpectUntouched();
    {
        PrefsTransaction outer(store_.get());
        { PrefsTransaction inner(background, store_.get()); ChangeEverything(); EXPECT_TRUE(inner.Commit()); }
    }
    ExpectUntouched();
    {
        PrefsTransaction outer(background, store_.get());
        { PrefsTransaction inner(store_.get()); store_->SetInt("wallet", 1); }  // rolled back
        EXPECT_FALSE(outer.Commit());
    }
    ExpectUntouched();
    PrefsTransaction kept(background, store_.get());
    ChangeEverything();
    EXPECT_TRUE(kept.Commit());
    // Read straight after the commit, with no wait for the writer: the new values must be visible
    // whether or not they are on disk yet.
    ExpectChanged();
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsTransactionContract, ::testing::ValuesIn(test::PrefsBackends()), test::PrefsBackendName);

// Tests in this suite reopen the same path to see what really reached the file.
class SqlitePrefsTransaction : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> Open(std::chrono::milliseconds busy = SqlitePrefsStore::DEFAULT_BUSY_TIMEOUT) {
        auto opened = SqlitePrefsStore::Open(path_, busy);
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }

    TempDir dir_;
    // The initialiser reads dir_, so dir_ has to be declared first.
    std::filesystem::path path_ = dir_ / "prefs.sqlite3";
};

TEST_F(SqlitePrefsTransaction, OnlyCommittedTransactionsReachTheDisk) {
    {
        auto store = Open();
        store->SetInt("wallet", 100);
        {
            PrefsTransaction kept(store.get());
            store->SetInt("wallet", 60);
            store->SetInt("bow_upgrade_times", 2);
            ASSERT_TRUE(kept.Commit());
        }
        // Declared after store, so it is destroyed first: its destructor undoes both changes
        // before the store closes.
        PrefsTransaction dropped(store.get());
        store->SetInt("wallet", 0);
        store->DeleteAll();
        // The store closes with the transaction open, as a kill before the commit would leave it.
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("wallet", -1), 60);
    EXPECT_EQ(store->GetInt("bow_upgrade_times", -1), 2);
}

// A write that fails inside a transaction dooms all of it: the commit reports failure and
// every value, read or on disk, is as before the transaction.
TEST_F(SqlitePrefsTransaction, AFailedWriteUndoesTheWholeTransaction) {
    auto store = Open();
    store->SetInt("wallet", 100);
    store->SetInt("bow_upgrade_times", 1);
    // Added once both rows exist, so it fires when the store updates bow_upgrade_times but lets
    // the wallet write through. RAISE(ABORT) undoes just the failing statement and leaves SQLite's
    // transaction open, so taking back the wallet as well is the work of PrefsTransaction.
    ASSERT_TRUE(test::RawConnection(path_).Exec(
        "CREATE TRIGGER full BEFORE UPDATE ON prefs WHEN old.key = 'bow_upgrade_times' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    LogCapture log;
    PrefsTransaction purchase(store.get());
    EXPECT_TRUE(store->SetInt("wallet", 40));
    EXPECT_FALSE(store->SetInt("bow_upgrade_times", 2));
    EXPECT_FALSE(purchase.Commit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
    EXPECT_EQ(store->GetInt("wallet", -1), 100);
    EXPECT_EQ(store->GetInt("bow_upgrade_times", -1), 1);
    // Closing first makes the last check read from the file. The transaction object outlives the
    // store here, so it must already have been ended by Commit.
    store.reset();
    EXPECT_EQ(Open()->GetInt("wallet", -1), 100);
}

// Another program holding the write lock: the transaction fails at its start, not half-way.
TEST_F(SqlitePrefsTransaction, ABusyFileFailsTheTransactionAndChangesNothing) {
    // A timeout of zero makes SQLite report a held lock at once instead of waiting for it.
    auto store = Open(std::chrono::milliseconds(0));
    store->SetInt("wallet", 100);
    test::RawConnection locker(path_);
    ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
    {
        LogCapture log;
        PrefsTransaction together(store.get());
        store->SetInt("wallet", 50);
        EXPECT_FALSE(together.Commit());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
    }
    EXPECT_EQ(store->GetInt("wallet", -1), 100);
    ASSERT_TRUE(locker.Exec("ROLLBACK"));
    // The earlier failure must not stick: with the lock gone, the same store commits normally.
    PrefsTransaction together(store.get());
    store->SetInt("wallet", 50);
    EXPECT_TRUE(together.Commit());
}

// Written behind the frame, yet in order with every write around it, and on disk by the time the
// store closes.
TEST_F(SqlitePrefsTransaction, BackgroundWritesReachTheDiskInTheirPlaceAmongTheOthers) {
    const PrefsTransaction::Background background;
    {
        auto store = Open();
        store->SetInt("wallet", 100);
        for (int round = 1; round <= 20; ++round) {
            PrefsTransaction save(background, store.get());
            store->SetInt("house0_health", round);
            store->SetInt("house1_health", 100 - round);
            // This key was set to 80 just above in the same transaction, so the writer must also
            // keep the order inside a transaction for the key to end up gone.
            if (round == 20) store->DeleteKey("house1_health");
            ASSERT_TRUE(save.Commit());
            // If the background write landed after this one, the disk would end with 20 instead of
            // -20.
            store->SetInt("house0_health", -round);  // an ordinary write of the same key right behind it
        }
        PrefsTransaction last(background, store.get());
        store->SetString("wallet", "spent");
        // Nothing waits for the writer after this, so closing the store has to finish the pending
        // write.
        ASSERT_TRUE(last.Commit());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("house0_health", 0), -20);
    EXPECT_FALSE(store->HasKey("house1_health"));
    EXPECT_EQ(store->GetString("wallet", ""), "spent");
}

// The writer meets a file another program has locked: the failure is logged by the next frame
// that finds it (or when the store waits), and the keys read what the disk holds again.
TEST_F(SqlitePrefsTransaction, AFailedBackgroundWriteIsLoggedAndItsKeysReadTheDiskAgain) {
    auto store = Open(std::chrono::milliseconds(0));
    store->SetInt("house0_health", 100);
    test::RawConnection locker(path_);
    ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
    const PrefsTransaction::Background background;
    {
        LogCapture log;
        PrefsTransaction save(background, store.get());
        store->SetInt("house0_health", 0);
        store->SetInt("house1_health", 70);
        // True here means the write was accepted, not that it is on disk. Until the failure is
        // known, reads return the new values.
        EXPECT_TRUE(save.Commit());  // on its way
        EXPECT_EQ(store->GetInt("house0_health", -1), 0);
        // Gives the writer about two seconds to fail, and stops at the first logged line.
        for (int wait = 0; wait < 2000 && log.Lines().empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            store->ReportLateFailures();  // as each frame does
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, path_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'house0_health', 'house1_health'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
        // The pending values are dropped: one key goes back to the 100 on disk, and the other,
        // which never got there, disappears.
        EXPECT_EQ(store->GetInt("house0_health", -1), 100);
        EXPECT_FALSE(store->HasKey("house1_health"));

        PrefsTransaction again(background, store.get());
        store->SetInt("house0_health", 5);
        EXPECT_TRUE(again.Commit());
        // Waiting for the writer reports the failure as well, so no frame has to pass before it is
        // known.
        EXPECT_FALSE(store->FinishWrites());
        // One line for each failed transaction, not for each key: the first had two keys and this
        // one has one.
        EXPECT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(store->GetInt("house0_health", -1), 100);
    }
    ASSERT_TRUE(locker.Exec("ROLLBACK"));
    PrefsTransaction save(background, store.get());
    store->SetInt("house0_health", 0);
    EXPECT_TRUE(save.Commit());
    EXPECT_TRUE(store->FinishWrites());
    store.reset();
    EXPECT_EQ(Open()->GetInt("house0_health", -1), 0);
}

}  // namespace
}  // namespace bulwark
