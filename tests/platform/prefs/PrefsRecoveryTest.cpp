/*
 * Plays a store, damages or locks its file, then opens it again through OpenPlayerStore and checks
 * what was restored, what was set aside and what the player is told. PlayWithBackup leaves wallet
 * 500 in the last-good copy and 900 in the store, so the value read afterwards shows which file it
 * came from. Each open gets the same fixed time, which makes the name of a set-aside file
 * predictable.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SafeFile.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/SqlitePrefsRecovery.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// 2026-12-25 01:30:00 UTC.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1798162200));
const std::string kStamp = "20261225T013000Z";

// Inverting all bits guarantees that each byte in the range changes; a range running past the end
// is cut short.
std::string Flip(std::string bytes, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

struct Damage {
    const char* name;
    std::string (*apply)(std::string bytes);
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Offsets assume 4096-byte pages: the 100-byte database header opens page 1, page 2 starts at 4096
// and page 4 at 12288. Tests also pick entries by index (0 and 5), so the order matters.
const Damage kDamages[] = {
    {"MagicOverwritten", [](std::string b) { return b.replace(0, 16, "NOT A DATABASE!!"); }},
    {"WholeHeaderZeroed", [](std::string b) { return b.replace(0, 100, std::string(100, '\0')); }},
    {"PageSizeBroken", [](std::string b) { return Flip(std::move(b), 16, 2); }},
    {"TruncatedToHalf", [](std::string b) { return b.substr(0, b.size() / 2); }},
    {"TruncatedInsideThePage", [](std::string b) { return b.substr(0, 4096 + 1000); }},
    {"FlippedPage", [](std::string b) { return Flip(std::move(b), 3 * 4096, 4096); }},
    {"FlippedPageHeader", [](std::string b) { return Flip(std::move(b), 4096, 12); }},
};

class PrefsRecovery : public ::testing::Test {
protected:
    fs::path Store() const { return dir / "prefs.sqlite3"; }
    // The suffix follows the stamp, as in "-wal" for a side file or "-2" for a second damaged file
    // with the same stamp.
    fs::path Kept(const std::string& suffix = "") const {
        return dir / ("prefs.sqlite3.corrupt-" + kStamp + suffix);
    }

    // A store whose last-good copy holds 300 keys and wallet 500; written after the copy,
    // wallet 900 is what a damaged store loses.
    void PlayWithBackup(bool backup = true) {
        PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
        ASSERT_TRUE(opened) << opened.error;
        auto& store = *opened.store;
        store.BeginTransaction();
        // 300 values of 200 bytes make 60000 bytes, enough to fill more than 14 pages, so the
        // damaged offsets fall inside the file.
        for (int i = 0; i < 300; ++i) store.SetString("item" + std::to_string(i) + "_name", std::string(200, 'x'));
        store.CommitTransaction();
        store.SetInt("wallet", 500);
        if (backup) {
            store.Backup();
            // The copy must be finished before the next write, or it could hold 900 instead of
            // 500.
            ASSERT_TRUE(store.FinishBackup());
        }
        // The store closes when this function returns, so DamageStore edits a file that this
        // connection no longer holds.
        store.SetInt("wallet", 900);
    }

    void DamageStore(const Damage& damage) { WriteBytes(Store(), damage.apply(ReadBytes(Store()))); }

    TempDir dir;
};

class DamagedStore : public PrefsRecovery, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsKeptAsItIsAndTheLastGoodCopyRestored) {
    PlayWithBackup();
    DamageStore(GetParam());
    // Taken before the open, which moves the damaged file away and puts another in its place.
    const std::string damaged = ReadBytes(Store());

    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);

    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("wallet", 0), 500);
    EXPECT_EQ(opened.store->GetString("item299_name", ""), std::string(200, 'x'));
    EXPECT_EQ(ReadBytes(Kept()), damaged);
    EXPECT_NE(opened.notice.find("'" + Store().string() + "'"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("'" + Kept().string() + "'"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("'" + PrefsBackupPath(Store()).string() + "'"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("restored"), std::string::npos) << opened.notice;
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedStore, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PrefsRecovery, WithoutACopyAFreshStoreIsStartedAndSaidSo) {
    PlayWithBackup(false);
    // Entry 5 inverts page 4 and leaves the database header intact.
    DamageStore(kDamages[5]);
    const std::string damaged = ReadBytes(Store());
    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("wallet"));
    EXPECT_EQ(ReadBytes(Kept()), damaged);
    EXPECT_NE(opened.notice.find("fresh store"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find(Kept().string()), std::string::npos) << opened.notice;
}

TEST_F(PrefsRecovery, ADamagedCopyIsNotRestored) {
    PlayWithBackup();
    const fs::path copy = PrefsBackupPath(Store());
    // Inverts the copy's second page. The copy still exists, so this shows that its content is
    // checked before it is used.
    WriteBytes(copy, Flip(ReadBytes(copy), 4096, 4096));
    DamageStore(kDamages[5]);
    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("wallet"));
    EXPECT_NE(opened.notice.find("no good copy"), std::string::npos) << opened.notice;
}

TEST_F(PrefsRecovery, AnEarlierDamagedFileIsNeverOverwritten) {
    PlayWithBackup();
    DamageStore(kDamages[0]);
    const std::string first = ReadBytes(Store());
    // The result is a temporary, so the restored store is closed again before the next line
    // damages it.
    ASSERT_TRUE(OpenPlayerStore(dir.Path(), kNow));
    DamageStore(kDamages[5]);
    const std::string second = ReadBytes(Store());

    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);

    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(ReadBytes(Kept()), first);
    // Both recoveries use kNow and so the same stamp; the second file gets "-2" instead of
    // replacing the first.
    EXPECT_EQ(ReadBytes(Kept("-2")), second);
    EXPECT_NE(opened.notice.find(Kept("-2").string()), std::string::npos) << opened.notice;
}

// The damaged store's -wal belongs to it: laid over the restored copy it would damage that too.
TEST_F(PrefsRecovery, TheDamagedStoresWalGoesWithIt) {
    PlayWithBackup();
    {
        PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
        ASSERT_TRUE(opened);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        // With automatic checkpoints off, the new value stays in the -wal.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 1 WHERE key = 'wallet'", nullptr,
                     nullptr, nullptr);
        // Copied while the connections are open, because the last one to close checkpoints the
        // -wal and deletes it.
        CopyStoreFiles(Store(), dir / "crashed");
        sqlite3_close(db);
    }
    // Done after the block has closed both connections, so the crashed files replace a store that
    // is no longer in use.
    for (const char* side : {"", "-wal", "-shm"}) fs::rename(dir / ("crashed" + std::string(side)), Store().string() + side);
    ASSERT_TRUE(fs::exists(Store().string() + "-wal"));
    DamageStore(kDamages[5]);
    const std::string wal = ReadBytes(Store().string() + "-wal");

    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);

    ASSERT_TRUE(opened) << opened.error;
    // Neither the 1 from the -wal nor the 900 written after the copy may show up.
    EXPECT_EQ(opened.store->GetInt("wallet", 0), 500);
    EXPECT_EQ(ReadBytes(Kept("-wal")), wal);
}

// A store killed with its -wal and -shm beside it is sound: SQLite's own recovery reads it.
TEST_F(PrefsRecovery, AKilledStoreIsNotMistakenForADamagedOne) {
    PlayWithBackup();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 1000 WHERE key = 'wallet'", nullptr,
                     nullptr, nullptr);
        // This is the only connection, so closing it first would fold the 1000 into the main file
        // and leave no -wal to recover.
        CopyStoreFiles(Store(), dir / "crashed");
        sqlite3_close(db);
    }
    for (const char* side : {"", "-wal", "-shm"}) fs::rename(dir / ("crashed" + std::string(side)), Store().string() + side);
    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
    ASSERT_TRUE(opened) << opened.error;
    // An empty notice means that no recovery took place.
    EXPECT_EQ(opened.notice, "");
    EXPECT_EQ(opened.store->GetInt("wallet", 0), 1000);
    EXPECT_FALSE(fs::exists(Kept()));
}

// Whatever lies beside it, a file that is not a preference store is refused and left as it is.
TEST_F(PrefsRecovery, AFileThatIsNotAStoreIsRefusedEvenWithACopyBesideIt) {
    PlayWithBackup();
    fs::remove(Store());
    // The second case carries SQLite's magic but no valid database after it. Its length of 16 is
    // given because the literal ends in a NUL that belongs to the magic.
    for (const std::string& bytes : {std::string("wallet=100\n"), std::string("SQLite format 3\0", 16) + std::string(5000, 'z')}) {
        WriteBytes(Store(), bytes);
        PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(Store().string()), std::string::npos) << opened.error;
        EXPECT_EQ(ReadBytes(Store()), bytes);
        EXPECT_FALSE(fs::exists(Kept()));
    }
}

// A store another program holds locked cannot be checked now; that is not damage, and it
// must stay where it is.
TEST_F(PrefsRecovery, AStoreLockedByAnotherProgramIsLeftWhereItIs) {
    PlayWithBackup();
    const std::string bytes = ReadBytes(Store());
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &locker), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode is what
    // shuts them out.
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    PlayerStoreOpen opened = OpenPlayerStore(dir.Path(), kNow);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closing ends the exclusive lock, so it waits until the open attempt has returned.
    sqlite3_close(locker);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(Store().string()), std::string::npos) << opened.error;
    EXPECT_FALSE(fs::exists(Kept()));
    EXPECT_EQ(ReadBytes(Store()), bytes);
}

TEST(UtcFileStamp, IsCompactUtc) {
    EXPECT_EQ(UtcFileStamp(kNow), kStamp);
    // A default time_point is the epoch, which also shows that each field is padded with zeros.
    EXPECT_EQ(UtcFileStamp(std::chrono::system_clock::time_point()), "19700101T000000Z");
}

}  // namespace
}  // namespace bulwark
