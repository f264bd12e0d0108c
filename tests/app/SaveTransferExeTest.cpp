/*
 * Tests moving saves in and out of the preference store through the game's command line. Store
 * fills a store directly, the process is run with --export-save or --import-save, and StoredIn
 * reads the result back, so the flags are checked against the store and not against each other
 * alone. The failing cases also check that a refused run leaves the files as they were, and that
 * exit code 1 means the work failed while 2 means the flags were wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

using Values = PrefsValues;

// Starts with a space so it can be appended straight after another argument.
std::string In(const fs::path& dir) { return " --data-dir '" + dir.string() + "'"; }

// If the store does not open, the failure is recorded and empty values are returned, so the
// caller's comparison fails too instead of crashing.
Values StoredIn(const fs::path& dir) {
    auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    EXPECT_TRUE(opened) << opened.error;
    return opened ? opened.store->Values() : Values{};
}

// Returns void because ASSERT_TRUE can only be used in such functions. A failed assert leaves this
// helper but not the test that called it.
void Store(const fs::path& dir, const Values& values) {
    auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(opened) << opened.error;
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value)) opened.store->SetInt(key, *number);
        else opened.store->SetString(key, std::get<std::string>(value));
    }
}

// Holds ten entries, the number the export and import messages are checked for, so adding a key
// here means changing those checks.
const Values kProgress{{"wallet", 1250},
                       {"old_wallet", 1000},
                       {"house0_health", 0},
                       {"house1_health", 240},
                       {"3current_wave_index", 2},
                       {"waves_passed", 14},
                       {"Sword of \"Ages\"_upgrade_times", 3},
                       {"Bow_picked_parts", 2},
                       {"last_picked_armor", -1},
                       {"vibration_state", std::string("False")}};

TEST(SaveTransferExe, ImportOfAnExportGivesBackTheSameStore) {
    TempDir from, to, files;
    Store(from.Path(), kProgress);
    // Axe_picked_parts is not in kProgress, so the later comparison proves that an import replaces
    // the whole store and does not merge into it.
    Store(to.Path(), {{"wallet", 5}, {"Axe_picked_parts", 1}});
    const fs::path save = files / "save.json";

    BulwarkRun exported = RunBulwark("--export-save '" + save.string() + "'" + In(from.Path()));
    ASSERT_EQ(exported.code, 0) << exported.output;
    EXPECT_NE(exported.output.find("exported 10 keys"), std::string::npos) << exported.output;
    BulwarkRun imported = RunBulwark("--import-save '" + save.string() + "'" + In(to.Path()));
    ASSERT_EQ(imported.code, 0) << imported.output;
    EXPECT_NE(imported.output.find("imported 10 keys"), std::string::npos) << imported.output;

    EXPECT_EQ(StoredIn(to.Path()), kProgress);
    EXPECT_EQ(StoredIn(from.Path()), kProgress);
    // The store as it was before the import is kept beside it as a save, and named.
    fs::path kept;
    // Must run before the next import into this directory, while there is a single kept file to
    // find.
    for (const std::string& name : Listing(to.Path()))
        if (name.rfind("save-before-import-", 0) == 0) kept = to / name;
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(imported.output.find(kept.string()), std::string::npos) << imported.output;
    // Importing the kept file undoes the first import, which shows that it is a complete save in
    // the normal format.
    ASSERT_EQ(RunBulwark("--import-save '" + kept.string() + "'" + In(to.Path())).code, 0);
    EXPECT_EQ(StoredIn(to.Path()), (Values{{"wallet", 5}, {"Axe_picked_parts", 1}}));
    ASSERT_EQ(RunBulwark("--import-save '" + save.string() + "'" + In(to.Path())).code, 0);
    // And the export of the imported store is the same file.
    const fs::path again = files / "again.json";
    ASSERT_EQ(RunBulwark("--export-save '" + again.string() + "'" + In(to.Path())).code, 0);
    // The store has been replaced three times by now, so equal bytes also show that the export
    // does not depend on the order or history of the writes.
    EXPECT_EQ(ReadBytes(again), ReadBytes(save));
}

TEST(SaveTransferExe, ARefusedImportLeavesTheStoreByteForByte) {
    TempDir dir, files;
    Store(dir.Path(), kProgress);
    const std::string sha = Sha256(dir / "prefs.sqlite3");
    // Comparing the file names later shows that a refused import leaves no save-before-import file
    // behind.
    const auto listing = Listing(dir.Path());
    const fs::path save = files / "save.json";
    WriteBytes(save, "{\n  \"format\": \"bulwark-save\",\n  \"version\": 1,\n  \"keys\": {\n    \"wallet\": 100,\n"
                     "    \"house2_health\": -3\n  }\n}\n");

    BulwarkRun run = RunBulwark("--import-save '" + save.string() + "'" + In(dir.Path()));

    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find(save.string() + ": line 6: key 'house2_health' must be a whole number from 0"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not changed"), std::string::npos) << run.output;
    EXPECT_EQ(Sha256(dir / "prefs.sqlite3"), sha);
    EXPECT_EQ(Listing(dir.Path()), listing);
}

TEST(SaveTransferExe, FlagsNeedAFileAndExcludeEachOther) {
    // Covers a flag with no file, both flags at once, and a file name that is given but empty.
    for (const char* args : {"--export-save", "--import-save", "--export-save a --import-save b", "--import-save ''"}) {
        BulwarkRun run = RunBulwark(args);
        EXPECT_EQ(run.code, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

TEST(SaveTransferExe, AStoreThatIsNotOursIsNotExported) {
    TempDir dir, files;
    // Plain text at the store's path: the export must fail without creating the save, and the text
    // must still be there afterwards.
    WriteBytes(dir / "prefs.sqlite3", "some text\n");
    BulwarkRun run = RunBulwark("--export-save '" + (files / "save.json").string() + "'" + In(dir.Path()));
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_FALSE(fs::exists(files / "save.json"));
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3"), "some text\n");
}

}  // namespace
}  // namespace bulwark
