/*
 * Runs the real game process against a preference store that it cannot use as it stands, and
 * checks what happens to the files. A damaged store is set aside and replaced from its backup,
 * while a sound database that belongs to another program makes the game stop without touching it.
 * Each test prepares the files in its own temporary directory, runs the game, then compares exit
 * code, output and bytes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/prefs/PrefsFiles.h"
#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// Half a second of headless play gives the frames=30 that the recovery test looks for, so changing
// the time here breaks that check.
std::string Headless(const TempDir& dir) {
    return "--headless --seconds 0.5 --data-dir '" + dir.Path().string() + "'";
}

TEST(SaveRecoveryExe, ADamagedStoreIsKeptAsideAndTheGameStartsFromItsCopy) {
    TempDir dir;
    const fs::path store = dir / "prefs.sqlite3";
    BulwarkRun first = RunBulwark(Headless(dir));
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3.backup")) << "the run's end refreshes the copy";
    std::string bytes = ReadBytes(store);
    // Overwrites exactly the 16 bytes of SQLite's header string with 16 others, so the file keeps
    // its length and the rest of its content.
    bytes.replace(0, 16, "garbage garbage!");
    WriteBytes(store, bytes);

    BulwarkRun second = RunBulwark(Headless(dir));

    EXPECT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find("'" + store.string() + "' is damaged"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("'" + store.string() + ".corrupt-"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("'" + store.string() + ".backup'"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("frames=30"), std::string::npos) << second.output;
    // The -wal and -shm companions may be set aside under the same prefix, so they are left out
    // and only the main file is counted.
    int kept = 0;
    for (const std::string& name : Listing(dir.Path()))
        if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++kept;
            // The set-aside file must equal the damaged bytes exactly, not a repaired form of
            // them.
            EXPECT_EQ(ReadBytes(dir / name), bytes);
        }
    EXPECT_EQ(kept, 1);
}

// Another program's database in WAL mode, with its -wal beside it, at the store's place.
TEST(SaveRecoveryExe, AnotherProgramsDatabaseIsRefusedAndLeftUnchanged) {
    TempDir dir;
    const fs::path store = dir / "prefs.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the table and its row stay in the -wal file and are not
    // moved into the main one.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('ann', 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The copy has to be taken while the connection is open: closing the last connection
    // checkpoints the -wal into the main file and deletes it. The copy then takes the store's
    // place, with its -wal still beside it.
    CopyStoreFiles(store, dir / "other.db");
    sqlite3_close(db);
    fs::remove(store);
    fs::remove(store.string() + "-shm");
    fs::rename(dir / "other.db", store);
    fs::rename(dir / "other.db-wal", store.string() + "-wal");
    fs::remove(dir / "other.db-shm");
    // Both files are hashed because a checkpoint by the game would change them even if it wrote no
    // data of its own.
    const std::string mainSha = Sha256(store), walSha = Sha256(store.string() + "-wal");

    BulwarkRun run = RunBulwark(Headless(dir));

    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find(store.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no prefs table"), std::string::npos) << run.output;
    EXPECT_EQ(Sha256(store), mainSha);
    EXPECT_EQ(Sha256(store.string() + "-wal"), walSha);
    // A refused database must not be treated as a damaged one and renamed aside.
    for (const std::string& name : Listing(dir.Path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

}  // namespace
}  // namespace bulwark
