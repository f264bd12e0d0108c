/*
 * Builds one good store with its backup, then in each round writes a randomly altered copy of the
 * store's bytes, beside the intact backup, into an emptied directory. CheckPrefsFile judges the
 * file first, and its verdict decides what OpenPlayerStore, or in some rounds the whole program,
 * is expected to do. One seeded generator runs through all the rounds, so an input depends on the
 * seed and on every draw made before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/prefs/PrefsFileCheck.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SqlitePrefsCopy.h"
#include "platform/prefs/SqlitePrefsRecovery.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BulwarkProcess.h"
#include "support/Fuzzing.h"
#include "support/TempDir.h"

// Damages a real store (and sometimes lays a garbage -wal beside it) in many random ways and
// opens it as the game does at start. A store still sound opens as it is; a damaged store of
// ours is kept byte for byte and its last-good copy restored; a file that is no longer ours is
// refused and left as it is. Every so often the bulwark program starts on the same files and
// must exit 0, or 1 for a refused file.

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// Holds the random state for the whole run. Adding, removing or reordering a draw changes all
// later inputs for the same seed.
class StoreMutator {
public:
    explicit StoreMutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string bytes) {
        // One to three edits. The size and position are taken afresh for each, as an edit can
        // change the length, and the loop ends early once a cut has left nothing to index.
        for (int edits = 1 + Pick(3); edits > 0 && !bytes.empty(); --edits) {
            const std::size_t size = bytes.size();
            const std::size_t at = Pick(static_cast<int>(size));
            switch (Pick(7)) {
                case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << Pick(8))); break;       // a flipped bit
                case 1: bytes.resize(at); break;                                                   // cut short
                // The first 100 bytes of an SQLite file are its header. This scatters random bytes
                // over it, from a random start in strides of 1 to 9.
                case 2: for (std::size_t i = Pick(100); i < 100 && i < size; i += 1 + Pick(9)) bytes[i] = char(Pick(256)); break;
                // The zeroed stretch is clipped at the end of the file, so the length stays the
                // same.
                case 3: bytes.replace(at, std::min<std::size_t>(size - at, 4096), std::min<std::size_t>(size - at, 4096), '\0'); break;
                // The end is drawn again on each pass, so runs tend to be short: at least one
                // byte, at most 64.
                case 4: for (std::size_t i = at; i < std::min(size, at + 1 + Pick(64)); ++i) bytes[i] = char(Pick(256)); break;
                case 5: {  // one page laid over another
                    // Whole pages only: with three pages the offsets are 0, 4096 and 8192. Both
                    // draws may name the same page, which leaves the bytes as they were.
                    const std::size_t pages = size / 4096;
                    if (pages >= 2) bytes.replace(Pick(pages) * 4096, 4096, bytes, Pick(pages) * 4096, 4096);
                    break;
                }
                // One to 16 copies of a single byte push everything behind them out of its page
                // position.
                default: bytes.insert(at, std::string(1 + Pick(16), char(Pick(256)))); break;
            }
        }
        return bytes;
    }

    std::string GarbageWal() {
        // An SQLite WAL has a 32-byte header, then frames of a 24-byte header and a page, here 24
        // + 4096 = 4120 bytes. The garbage thus has the length of a log with zero, one or two
        // frames: 32, 4152 or 8272 bytes.
        std::string wal(32 + Pick(3) * 4120, '\0');
        for (char& c : wal) c = static_cast<char>(Pick(256));
        if (Pick(2)) wal.replace(0, 4, "\x37\x7f\x06\x82", 4);  // a real WAL magic before the garbage
        return wal;
    }

    // An empty range gives 0, because the distribution needs its lower bound to be no greater than
    // its upper one.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(Pick(static_cast<int>(n))); }

private:
    std::mt19937 random_;
};

TEST(PrefsStoreFuzz, DamagedStoresOpenRecoverOrAreRefusedAndNothingIsLost) {
    TempDir dir;
    const fs::path original = dir / "original" / "prefs.sqlite3";
    fs::create_directories(original.parent_path());
    PrefsValues values;
    {
        auto opened = SqlitePrefsStore::Open(original);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->BeginTransaction();
        // These texts alone come to 15000 bytes, more than three pages of 4096, so the
        // page-over-page edit has pages to work with.
        for (int i = 0; i < 150; ++i) opened.store->SetString("item" + std::to_string(i) + "_name", std::string(100, 'a' + i % 26));
        for (int i = 0; i < 50; ++i) opened.store->SetInt("house" + std::to_string(i) + "_health", i * 10);
        opened.store->CommitTransaction();
        opened.store->Backup();
        ASSERT_TRUE(opened.store->FinishBackup());
        values = opened.store->Values();
    }
    // Read after the block above has closed the store: while a WAL database is open, its newest
    // pages may still be in the -wal file.
    const std::string store = ReadBytes(original), copy = ReadBytes(PrefsBackupPath(original));
    const std::uint32_t seed = FuzzSeed(2512);
    const int count = FuzzCount(100);
    // Spaces out the program runs, which number at least three once there are three inputs. For
    // 100 inputs the clamp gives 3 and the step is 33, so rounds 0, 33, 66 and 99 start the
    // program; for 1000000 it gives 200 and a step of 5000. The outer max keeps the step from
    // being 0, which the modulo below could not take.
    const int every = std::max(1, count / std::clamp(count / 5000, 3, 200));
    StoreMutator mutator(seed);
    FuzzWatchdog watchdog("store files", seed);
    int sound = 0, recovered = 0, refused = 0, programRuns = 0;
    for (int i = 0; i < count; ++i) {
        watchdog.Next(i);
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path path = data / "prefs.sqlite3";
        const std::string damaged = mutator.Mutate(store);
        WriteBytes(path, damaged);
        WriteBytes(PrefsBackupPath(path), copy);
        if (mutator.Pick(4) == 0) WriteBytes(path.string() + "-wal", mutator.GarbageWal());
        // Judged before anything opens the store, since recovery replaces the file, and after the
        // -wal is laid down, so that it sees the same files.
        const PrefsFileState state = CheckPrefsFile(path).state;

        if (i % every == 0) {
            ++programRuns;
            BulwarkRun run = RunBulwark("--headless --seconds 0 --data-dir '" + data.string() + "'");
            // A damaged store still means exit code 0, because the program is expected to recover
            // it.
            const bool refusedFile = state == PrefsFileState::Foreign || state == PrefsFileState::Unreadable;
            ASSERT_EQ(run.code, refusedFile ? 1 : 0) << run.output;
            // The program has already worked on these files, so the checks below would no longer
            // see the input as it was written.
            continue;
        }
        PlayerStoreOpen opened = OpenPlayerStore(data);
        switch (state) {
            case PrefsFileState::Foreign:
            case PrefsFileState::Unreadable:
                ++refused;
                ASSERT_FALSE(opened) << "input " << i;
                ASSERT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
                ASSERT_EQ(ReadBytes(path), damaged) << "input " << i;
                break;
            case PrefsFileState::Damaged: {
                ++recovered;
                ASSERT_TRUE(opened) << "input " << i << ": " << opened.error;
                ASSERT_NE(opened.notice.find("restored"), std::string::npos) << opened.notice;
                ASSERT_EQ(opened.store->Values(), values) << "input " << i;
                bool kept = false;
                // The damaged original must survive under a ".corrupt-" name. Its -wal and -shm
                // companions are skipped, as their bytes are not those of the store.
                for (const std::string& name : Listing(data))
                    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
                        name.find("-shm") == std::string::npos)
                        kept = ReadBytes(data / name) == damaged;
                ASSERT_TRUE(kept) << "input " << i;
                break;
            }
            default:
                ++sound;
                ASSERT_TRUE(opened) << "input " << i << ": " << opened.error;
                ASSERT_EQ(opened.notice, "") << "input " << i;
                break;
        }
    }
    std::printf("store file fuzz: seed %u, %d inputs: %d sound, %d recovered, %d refused, %d started by the program\n",
                seed, count, sound, recovered, refused, programRuns);
    // Keeps the test from passing while hardly reaching the recovery branch: 100 inputs need at
    // least 11 recoveries, and rounds given to the program do not count.
    EXPECT_GT(recovered, count / 10);
}

}  // namespace
}  // namespace bulwark
